// Tests of the statement rewriting: a table of Oracle texts and their
// SQLite forms, the qualifiers, and the year
// comparison of the holiday export run on a database.
#include "db/embedded/sql_rewrite.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "fixed_date_for_test.h"
#include "db/embedded/oracle_functions.h"

namespace embedded {
namespace {

// One row of a table test: an Oracle text and the exact text RewriteOracleSql must return. Whole
// strings are compared, so spaces added by the rewriting (after the commas of ora_concat, around
// AS) must match too.
struct Case {
  const char* input;
  const char* expected;
};

// All five passes run on each input. In "n = 1" the literal 1 is a numeric operand, so it becomes
// CAST((1) AS NUMERIC) in both the guard and the comparison. In the update case, the "a = 1" after
// SET keeps the CAST but gets no guard, because the comparison is marked an assignment.
TEST(SqlRewriteTest, RewritesOracleConstructs) {
  const Case cases[] = {
      // SYSDATE and CURRENT_DATE
      {"select sysdate from dual", "select ora_sysdate() from dual"},
      {"select SYSDATE+6, Current_Date from t", "select ora_sysdate()+6, ora_sysdate() from t"},
      {"select t.sysdate, sysdate (1) from t", "select t.sysdate, sysdate (1) from t"},
      // concatenation
      {"select a || b || c from t", "select ora_concat(a, b, c) from t"},
      {"select COALESCE(AswNum, :b0 || '_' || PnrNum) as AswNum from t",
       "select COALESCE(AswNum, ora_concat(:b0, '_', PnrNum)) as AswNum from t"},
      {"select TO_CHAR(BvfVon, 'DD.MM.YYYY') || ' - ' || TO_CHAR(BvfBis, 'DD.MM.YYYY') as VonBis",
       "select ora_concat(TO_CHAR(BvfVon, 'DD.MM.YYYY'), ' - ', TO_CHAR(BvfBis, 'DD.MM.YYYY')) as VonBis"},
      {"select (a || b) || f(c||d) from t", "select ora_concat((ora_concat(a, b)), f(ora_concat(c, d))) from t"},
      {"select x.a||s.y.b||1.5 from t", "select ora_concat(x.a, s.y.b, 1.5) from t"},
      {"select 'a' || case when b then 'c' end from t", "select 'a' || case when b then 'c' end from t"},
      // division
      {"select ZUZVON/60 from t", "select ZUZVON*1.0/60 from t"},
      {"select a/b/c from t", "select a*1.0/b*1.0/c from t"},
      // comparisons: guarded, numeric operands made numbers
      {"select a from t where n = 1",
       "select a from t where (ora_compare(n, CAST((1) AS NUMERIC)) AND n = CAST((1) AS NUMERIC))"},
      {"select a from t where n<>-1 and m >= +2.5",
       "select a from t where (ora_compare(n, CAST((-1) AS NUMERIC)) AND n<>CAST((-1) AS NUMERIC)) and"
       " (ora_compare(m, CAST((+2.5) AS NUMERIC)) AND m >= CAST((+2.5) AS NUMERIC))"},
      {"select a from t where a = b and c = :b0",
       "select a from t where (ora_compare(a, b) AND a = b) and (ora_compare(c, :b0) AND c = :b0)"},
      {"select a from t where (x+1) = y",
       "select a from t where (ora_compare(CAST(((x+1)) AS NUMERIC), y) AND CAST(((x+1)) AS NUMERIC) = y)"},
      {"select a from t where x - 1 < y",
       "select a from t where (ora_compare(CAST((x - 1) AS NUMERIC), y) AND CAST((x - 1) AS NUMERIC) < y)"},
      {"select a from t where d = (select max(d) from u where d < x - 1)",
       "select a from t where (ora_compare(d, (select max(d) from u where (ora_compare(d, CAST((x - 1) AS NUMERIC))"
       " AND d < CAST((x - 1) AS NUMERIC)))) AND d = (select max(d) from u where (ora_compare(d, CAST((x - 1) AS"
       " NUMERIC)) AND d < CAST((x - 1) AS NUMERIC))))"},
      {"select case when a = 1 then 'x' end from t",
       "select case when (ora_compare(a, CAST((1) AS NUMERIC)) AND a = CAST((1) AS NUMERIC)) then 'x' end from t"},
      {"WHERE ZLSZKO = ZKONUM AND TO_CHAR(KA2DTM,'YYYY') >= TO_CHAR(SYSDATE,'YYYY') - 1 AND KA2TTP = TT2NUM",
       "WHERE (ora_compare(ZLSZKO, ZKONUM) AND ZLSZKO = ZKONUM) AND (ora_compare(TO_CHAR(KA2DTM,'YYYY'),"
       " CAST((TO_CHAR(ora_sysdate(),'YYYY') - 1) AS NUMERIC)) AND TO_CHAR(KA2DTM,'YYYY') >="
       " CAST((TO_CHAR(ora_sysdate(),'YYYY') - 1) AS NUMERIC)) AND (ora_compare(KA2TTP, TT2NUM) AND KA2TTP = TT2NUM)"},
      {"AND BvfBis >= last_day(add_months(CURRENT_DATE, -16)) + 1 AND BvfGen < 16",
       "AND (ora_compare(BvfBis, CAST((last_day(add_months(ora_sysdate(), -16)) + 1) AS NUMERIC)) AND BvfBis >="
       " CAST((last_day(add_months(ora_sysdate(), -16)) + 1) AS NUMERIC)) AND (ora_compare(BvfGen, CAST((16) AS"
       " NUMERIC)) AND BvfGen < CAST((16) AS NUMERIC))"},
      {"and KALDTM<=to_date((SYSDATE+6))) and",
       "and (ora_compare(KALDTM, to_date((ora_sysdate()+6))) AND KALDTM<=to_date((ora_sysdate()+6)))) and"},
      {"WHERE sfzdtm = to_date(trunc(sysdate) - 1)",
       "WHERE (ora_compare(sfzdtm, to_date(ora_trunc_date(ora_sysdate()) - 1)) AND"
       " sfzdtm = to_date(ora_trunc_date(ora_sysdate()) - 1))"},
      // an assignment is no comparison
      {"update t set a = 1, b = c where d = 2",
       "update t set a = CAST((1) AS NUMERIC), b = c where (ora_compare(d, CAST((2) AS NUMERIC)) AND"
       " d = CAST((2) AS NUMERIC))"},
      // the empty text, also a stored one, is NULL
      {"select coalesce(a, '') || 'x''' from t", "select ora_concat(coalesce(a, NULL), 'x''') from t"},
      {"where (a is null or b IS NOT NULL or c || d is null)",
       "where (NULLIF(a, '') is null or NULLIF(b, '') IS NOT NULL or NULLIF(ora_concat(c, d), '') is null)"},
      // names with # and $
      {"select A#B, c$ from S#1.T", "select \"A#B\", \"c$\" from \"S#1\".T"},
      // literals, quoted names and comments stay as they are
      {"select 'sysdate || a / b = 1', \"x/y\" from t -- sysdate / 2 = 1\n",
       "select 'sysdate || a / b = 1', \"x/y\" from t -- sysdate / 2 = 1\n"},
      {"select 'it''s = 1' from t /* a || b */", "select 'it''s = 1' from t /* a || b */"},
  };
  // The input is streamed into the failure message, so a mismatch names the case that caused it.
  for (const Case& c : cases) EXPECT_EQ(RewriteOracleSql(c.input), c.expected) << c.input;
}

// Oracle truncates a date to its day but a number toward zero. Only what
// the text shows to be a date takes the date trunc.
TEST(SqlRewriteTest, TruncOfADateTakesTheDateTrunc) {
  // A date term means the clock, a date function, trunc of a date or a parenthesised date.
  // "trunc(1 + sysdate + x)" has one date term and no minus, so it takes the date trunc.
  // "trunc(sysdate - d)" fails because d, after a minus, is no number term. "trunc(sysdate, 2)"
  // fails on its comma. "trunc(sysdate * 2)" has one term whose call does not end at the last
  // token, so it is no date term.
  const Case cases[] = {
      {"trunc(sysdate)", "ora_trunc_date(ora_sysdate())"},
      {"TRUNC(CURRENT_DATE)", "ora_trunc_date(ora_sysdate())"},
      {"trunc( (sysdate) - 1 )", "ora_trunc_date( (ora_sysdate()) - 1 )"},
      {"trunc(1 + sysdate + x)", "ora_trunc_date(1 + ora_sysdate() + x)"},
      {"trunc(to_date(d) + 6/24)", "ora_trunc_date(to_date(d) + 6*1.0/24)"},
      {"last_day(add_months(trunc(CURRENT_DATE), -16))", "last_day(add_months(ora_trunc_date(ora_sysdate()), -16))"},
      {"trunc(trunc(sysdate) - 1)", "ora_trunc_date(ora_trunc_date(ora_sysdate()) - 1)"},
      {"trunc(last_day(d))", "ora_trunc_date(last_day(d))"},
      // numbers, or what may be one
      {"TRUNC((ZUZVON/60))", "TRUNC((ZUZVON*1.0/60))"},
      {"TRUNC((ZUZBIS/60),0)", "TRUNC((ZUZBIS*1.0/60),0)"},
      {"trunc(x)", "trunc(x)"},
      {"trunc(-2.5)", "trunc(-2.5)"},
      {"trunc(sysdate - d)", "trunc(ora_sysdate() - d)"},  // the days between two dates
      {"trunc(sysdate - sysdate)", "trunc(ora_sysdate() - ora_sysdate())"},
      {"trunc(- sysdate)", "trunc(- ora_sysdate())"},
      {"trunc(sysdate * 2)", "trunc(ora_sysdate() * 2)"},
      {"trunc(sysdate, 2)", "trunc(ora_sysdate(), 2)"},
      {"trunc(case when a then sysdate end)", "trunc(case when a then ora_sysdate() end)"},
      {"t.trunc(sysdate)", "t.trunc(ora_sysdate())"},
  };
  for (const Case& c : cases) {
    // Each expression is checked as a select-list item. The prefix is added to both sides, so only
    // the expression has to match.
    EXPECT_EQ(RewriteOracleSql(std::string("select ") + c.input), std::string("select ") + c.expected) << c.input;
  }
}

// TEMP and MAIN are the connection's own databases. As a schema they name
// a database that is never there; a table alias of that name stays one.
TEST(SqlRewriteTest, TempAndMainNameNoDatabase) {
  // A qualifier counts as a database after FROM, JOIN or EXISTS, and after a comma of a FROM list.
  // For "x, \"Temp\" . T", ClauseOf steps over the parenthesised subquery and still finds FROM. In
  // the last but one case, temp.a and main.c sit in the select list or inside f(...), where
  // ClauseOf gives SELECT or "", so the aliases stay.
  const Case cases[] = {
      {"select a from temp.T", "select a from \"(temp)\".T"},
      {"select a from x, MAIN.T", "select a from x, \"(MAIN)\".T"},
      {"select a from (select b from u) x, \"Temp\" . T", "select a from (select b from u) x, \"(Temp)\" . T"},
      {"select a from x join temp.T using (a)", "select a from x join \"(temp)\".T using (a)"},
      {"select temp.T.a from T", "select \"(temp)\".T.a from T"},
      {"select a from x where exists (select 1 from main.T)",
       "select a from x where exists (select 1 from \"(main)\".T)"},
      {"select temp.a, f(b, main.c) from T temp, U main", "select temp.a, f(b, main.c) from T temp, U main"},
      {"select a from temps.T, T_temp", "select a from temps.T, T_temp"},
  };
  for (const Case& c : cases) EXPECT_EQ(RewriteOracleSql(c.input), c.expected) << c.input;
  // The whole name is compared without regard to case, so TEMPS, a longer name, is no internal
  // database.
  EXPECT_TRUE(IsInternalDatabaseName("temp"));
  EXPECT_TRUE(IsInternalDatabaseName("Main"));
  EXPECT_FALSE(IsInternalDatabaseName("TEMPS"));
}

// Qualifiers lists names in order of first appearance, upper-cased, each once. So vlsystem and
// VLSYSTEM yield one entry, and x.y.z yields only X, since y follows a dot. 'A.B' is a string, not
// a name.
TEST(SqlRewriteTest, FindsQualifiers) {
  EXPECT_EQ(Qualifiers("SELECT aswnum FROM vlsystem.vls301asw, MANDANT1.vls300pnr WHERE x.y.z = 1 and "
                       "VLSYSTEM.vls301asw.aswnum = 'A.B'"),
            (std::vector<std::string>{"VLSYSTEM", "MANDANT1", "X"}));
  // "a.*" counts because "*" is accepted after the dot. "\"x-y\"" is dropped since
  // IsIdentifierName rejects "-". The quotes of "Vlsystem" are removed before upper-casing.
  EXPECT_EQ(Qualifiers("select \"Vlsystem\".t.c, a.* from s#1.t a, \"x-y\".t"),
            (std::vector<std::string>{"VLSYSTEM", "A", "S#1"}));
  EXPECT_TRUE(Qualifiers("select a from t where b = 1.5").empty());
}

// Keywords count as names, and a bind variable does not. NameOf turns the doubled quote of
// "Pst""X" into one, which gives PST"X.
TEST(SqlRewriteTest, ListsEveryNameOnce) {
  // Names in strings and comments are none; quoted names lose their quotes.
  EXPECT_EQ(Names("select t.a, \"Pst\"\"X\" from T, s.u -- v\n where a = 'w' and x = :b0 /* y */"),
            (std::vector<std::string>{"SELECT", "T", "A", "PST\"X", "FROM", "S", "U", "WHERE", "AND", "X"}));
  // A string, an operator and a number hold no name at all.
  EXPECT_TRUE(Names("'a' || 1").empty());
}

TEST(SqlRewriteTest, KnowsIdentifierNames) {
  for (const char* name : {"VLSYSTEM", "mandant1", "A_B$C#1", "x"}) EXPECT_TRUE(IsIdentifierName(name)) << name;
  // The first character must be an ASCII letter, so "1ABC" and "_A" fail. Quote, space, "-" and
  // ";" are not allowed later either. The byte \xC4 is no ASCII letter, so "M\xC4" fails.
  for (const char* name : {"", "1ABC", "_A", "A-B", "A B", "'A'", "\"A\"", "A;", "M\xC4"}) {
    EXPECT_FALSE(IsIdentifierName(name)) << name;
  }
}

// The guard of a comparison is a term of its own: SQLite still looks the
// compared column up in its index, as the lookups by client and day need.
TEST(SqlRewriteTest, AGuardedComparisonStillUsesTheIndex) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  // Without the registered functions, preparing a text that calls ora_compare or ora_sysdate would
  // fail.
  ASSERT_EQ(RegisterOracleFunctions(db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE VLS133KAL (KALNUM INTEGER, KALDTM DATE, KALTTP INTEGER);"
                         "CREATE INDEX VLS133KAL_DTM ON VLS133KAL (KALDTM);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // The first query compares KALDTM with a bind variable. The second compares it with a function
  // result, placed after another guarded term.
  for (const char* oracle : {"select KALNUM from VLS133KAL where KALDTM = :b0 and KALTTP = 1",
                             "select KALNUM from VLS133KAL where KALTTP = 1 and KALDTM >= to_date(SYSDATE)"}) {
    // EXPLAIN QUERY PLAN returns one row per plan step.
    const std::string plan = "EXPLAIN QUERY PLAN " + RewriteOracleSql(oracle);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, plan.c_str(), -1, &stmt, nullptr), SQLITE_OK) << plan;
    std::string detail;
    while (sqlite3_step(stmt) == SQLITE_ROW) detail += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3));
    sqlite3_finalize(stmt);
    // The index is used only if the bare "KALDTM op value" survives as its own AND term beside the
    // ora_compare guard.
    EXPECT_NE(detail.find("USING INDEX VLS133KAL_DTM"), std::string::npos) << oracle << ": " << detail;
  }
  // The connection opened at the start of the test is closed here.
  sqlite3_close(db);
}

// The holiday export keeps the calendar days of last year and later. SQLite
// compares a text with a number without converting either, so the year
// comparison only selects the right years because of the rewriting.
TEST(SqlRewriteTest, YearComparisonSelectsLastYearAndLater) {
  // The clock is fixed at 2024, so the rewritten comparison keeps years from 2023 on.
  ScopedFixedDate fixed("2024-06-15 08:00:00");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
  ASSERT_EQ(RegisterOracleFunctions(db), SQLITE_OK);
  // Dates are stored as day numbers: unix seconds divided by 86400.0. 2022-12-31 23:59:59 is the
  // last second of 2022, so row 2 tests the year just below the limit.
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE VLS133KA2 (KA2DTM DATE, KA2NUM INTEGER);"
                         "INSERT INTO VLS133KA2 VALUES"
                         " (unixepoch('2021-12-31')/86400.0, 1), (unixepoch('2022-12-31 23:59:59')/86400.0, 2),"
                         " (unixepoch('2023-01-01')/86400.0, 3), (unixepoch('2024-05-05')/86400.0, 4),"
                         " (unixepoch('2025-01-01')/86400.0, 5);",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // EXPECT rather than ASSERT is used here because gtest's ASSERT macros need a function that
  // returns void, and this lambda returns the list of years.
  auto years = [&](const std::string& sql) {
    std::vector<std::string> out;
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
      out.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    }
    sqlite3_finalize(stmt);
    return out;
  };
  const std::string oracle =
      "SELECT to_char(KA2DTM,'YYYY') as Jahr FROM VLS133KA2 WHERE TO_CHAR(KA2DTM,'YYYY') >= "
      "TO_CHAR(SYSDATE,'YYYY') - 1 ORDER BY KA2NUM";
  // Rows 3 to 5 pass: CAST(('2024' - 1) AS NUMERIC) is 2023, and the text year is converted to a
  // number before it is compared with it.
  EXPECT_EQ(years(RewriteOracleSql(oracle)), (std::vector<std::string>{"2023", "2024", "2025"}));
  // Without the comparison rewriting every year would pass.
  const std::string unwrapped =
      "SELECT to_char(KA2DTM,'YYYY') FROM VLS133KA2 WHERE TO_CHAR(KA2DTM,'YYYY') >= "
      "TO_CHAR(ora_sysdate(),'YYYY') - 1 ORDER BY KA2NUM";
  // Unwrapped, neither side of the comparison has an affinity, so SQLite converts nothing and
  // ranks any TEXT above any number. Each text year, 2021 included, then compares as at least
  // 2023.
  EXPECT_EQ(years(unwrapped).size(), 5u);
  sqlite3_close(db);
}

}  // namespace
}  // namespace embedded
