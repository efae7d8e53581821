// Tests of the Oracle functions on a bare SQLite connection, each a table of
// expressions and their values, and of the Oracle operators after rewriting.
#include "db/embedded/oracle_functions.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "fake_env.h"
#include "fixed_date_for_test.h"
#include "db/embedded/sql_rewrite.h"

namespace embedded {
namespace {

// The day number of a local date and time, as SQL text.
std::string Day(const std::string& date_time) { return "(unixepoch('" + date_time + "')/86400.0)"; }

// Each test gets a fresh connection with the functions registered, and Eval and EvalOracle turn a
// single value into a tagged text, so every test is a table of strings compared one by one.
class OracleFunctionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // An in-memory database is private to this connection, so no table or setting carries over
    // from one test to the next.
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    // Registration replaces SQLite's own trunc, mod and coalesce of the same argument count.
    // Without it, coalesce('', 'd') would give the empty text and not 'd'.
    ASSERT_EQ(RegisterOracleFunctions(db_), SQLITE_OK);
  }
  void TearDown() override { sqlite3_close(db_); }

  // The value of the SQLite expression `expr`: "null", "int:5", "real:1.5",
  // "text:abc" or "error".
  std::string Eval(const std::string& expr) {
    // A prepare failure returns "prepare failed: " with SQLite's message, which matches no
    // expected value. A syntax error therefore shows its cause, while an error raised by a
    // function while it runs shows up later as the bare "error".
    sqlite3_stmt* stmt = nullptr;
    std::string sql = "SELECT " + expr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      return std::string("prepare failed: ") + sqlite3_errmsg(db_);
    }
    std::string result;
    // Errors raised inside the functions surface here, when the step returns SQLITE_ERROR. Only
    // the first row is read, since SELECT of one expression has one.
    if (sqlite3_step(stmt) != SQLITE_ROW) {
      result = "error";
    } else {
      switch (sqlite3_column_type(stmt, 0)) {
        case SQLITE_NULL: result = "null"; break;
        case SQLITE_INTEGER: result = "int:" + std::to_string(sqlite3_column_int64(stmt, 0)); break;
        // Reals are printed the way Oracle prints numbers, so expected values read like "real:.8"
        // or "real:-1.5e-07", not in C's %g form.
        case SQLITE_FLOAT: result = "real:" + OracleNumberText(sqlite3_column_double(stmt, 0)); break;
        // Everything that is not NULL, INTEGER or FLOAT is read as text here.
        default: result = "text:" + std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
      }
    }
    // The column text is copied into `result` before finalizing, because the pointer returned by
    // sqlite3_column_text is only valid until then.
    sqlite3_finalize(stmt);
    return result;
  }

  // The value of the Oracle expression `expr`, rewritten first.
  std::string EvalOracle(const std::string& expr) {
    // The rewriter takes a whole statement, so the expression is wrapped in "select ". The seven
    // characters are cut off again, which needs the rewritten text to keep that prefix unchanged.
    std::string rewritten = RewriteOracleSql("select " + expr);
    return Eval(rewritten.substr(7));
  }

  sqlite3* db_ = nullptr;
};

// One row of a table: an SQL expression and its expected tagged value from Eval or EvalOracle.
struct Case {
  std::string expr;
  std::string expected;
};

// Worked example: '09' has width 2 plus one sign position, so 5 gives " 05". In '9099' the 0 in
// the second place forces digits from there on, giving "  005". 123 does not fit '99' and gives
// width+1 = 3 "#". 2.5 rounds away from zero to 3. The 70-digit formats test widths beyond a
// typical buffer.
TEST_F(OracleFunctionsTest, ToCharWithNumberFormats) {
  const Case cases[] = {
      {"to_char(5,'09')", "text: 05"},
      {"to_char(-5,'09')", "text:-05"},
      {"to_char(130,'0000')", "text: 0130"},
      {"to_char(5,'99')", "text:  5"},
      {"to_char(-5,'99')", "text: -5"},
      {"to_char(0,'99')", "text:  0"},
      {"to_char(5,'9099')", "text:  005"},
      {"to_char(2.5,'99')", "text:  3"},
      {"to_char(-2.5,'99')", "text: -3"},
      {"to_char(2.49,'09')", "text: 02"},
      {"to_char(130.6,'0000')", "text: 0131"},
      {"to_char(123,'99')", "text:###"},
      {"to_char(-100,'99')", "text:###"},
      {"to_char(99.5,'99')", "text:###"},
      {"to_char('7','09')", "text: 07"},
      {"to_char(' 7.6','09')", "text: 08"},
      {"trim(to_char(5,'09'))", "text:05"},
      {"to_char(NULL,'09')", "null"},
      {"to_char(5,NULL)", "null"},
      {"to_char('','09')", "null"},
      {"to_char('x','09')", "error"},
      {"to_char(-0.4,'99')", "text:  0"},
      {"to_char(9007199254740991,'9999999999999999')", "text: 9007199254740991"},
      {"to_char(-9007199254740991,'0000000000000000')", "text:-9007199254740991"},
      {"to_char(1e20,'999999999999999999999')", "text: 100000000000000000000"},
      {"to_char(1e20,'99999999999999999999')", "text:#####################"},
      {"to_char(5," + std::string("'") + std::string(70, '0') + "')", "text: " + std::string(69, '0') + "5"},
      {"to_char(-5," + std::string("'") + std::string(70, '9') + "')", "text:" + std::string(69, ' ') + "-5"},
  };
  // Streaming the expression names the failing row in the test output.
  for (const Case& c : cases) EXPECT_EQ(Eval(c.expr), c.expected) << c.expr;
}

// Day number 19783 is 2024-03-01, and .5 of a day is 12:00:00. A time of 0.4 seconds before
// midnight rounds to the second and so to the next day. Years print in four digits, also 0005. The
// elements MON and HH, and a day number as large as 1e9, are errors.
TEST_F(OracleFunctionsTest, ToCharWithDateFormats) {
  const std::string d = Day("2024-03-01 12:34:56");
  const Case cases[] = {
      {"to_char(" + d + ",'yyyymmddhh24miss')", "text:20240301123456"},
      {"to_char(" + d + ",'DD.MM.YYYY')", "text:01.03.2024"},
      {"to_char(" + d + ",'dd.mm.yyyy')", "text:01.03.2024"},
      {"to_char(" + d + ",'HH24MI')", "text:1234"},
      {"to_char(" + d + ",'YYYY')", "text:2024"},
      {"to_char(" + d + ",'yyyymmdd')", "text:20240301"},
      {"to_char(" + d + ",'YYYY-MM-DD HH24:MI:SS')", "text:2024-03-01 12:34:56"},
      {"to_char(" + d + ",'DD \"of\" MM')", "text:01 of 03"},
      {"to_char(19783.5,'yyyymmddhh24miss')", "text:20240301120000"},
      {"to_char(19783,'yyyymmddhh24miss')", "text:20240301000000"},
      {"to_char(-717693,'YYYY-MM-DD')", "text:0005-01-09"},  // years in four digits
      {"to_char(-354286 + 0.5 + 10.0/86400,'YYYYMMDD HH24:MI:SS')", "text:09991231 12:00:10"},
      {"to_char('19783.5','yyyymmddhh24miss')", "text:20240301120000"},
      {"to_char(19784 - 0.4/86400,'yyyymmddhh24miss')", "text:20240302000000"},
      {"to_char(NULL,'YYYY')", "null"},
      {"to_char('kaputt','YYYY')", "error"},
      {"to_char(19783,'MON')", "error"},
      {"to_char(19783,'HH')", "error"},
      {"to_char(1e9,'YYYY')", "error"},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.expr), c.expected) << c.expr;
}

// With no format, numbers print as Oracle prints them, so 3.0 gives "3" and 0.5 gives ".5", and a
// text passes through unchanged.
TEST_F(OracleFunctionsTest, ToCharOfANumberAlone) {
  EXPECT_EQ(Eval("to_char(3)"), "text:3");
  EXPECT_EQ(Eval("to_char(3.0)"), "text:3");
  EXPECT_EQ(Eval("to_char(0.5)"), "text:.5");
  EXPECT_EQ(Eval("to_char('abc')"), "text:abc");
}

// to_date and ora_trunc_date round down to the whole day, so -0.5 (1969-12-31 12:00) gives -1 and
// not 0. add_months clamps to the end of the month and keeps the time of day: 2024-01-31 plus 1
// gives 2024-02-29. A month's last day maps to the last day, so 2024-04-30 plus 1 gives 05-31. A
// month count of 1.7 counts as 1.
TEST_F(OracleFunctionsTest, DateFunctions) {
  const Case cases[] = {
      {"to_date(19783.75)", "int:19783"},
      {"to_date(19783)", "int:19783"},
      {"to_date('19783.75')", "int:19783"},
      {"to_date(NULL)", "null"},
      {"to_date('abc')", "error"},
      {"to_date(-0.5)", "int:-1"},
      {"ora_trunc_date(19783.75)", "int:19783"},
      {"ora_trunc_date(-0.5)", "int:-1"},
      {"ora_trunc_date(-1)", "int:-1"},
      {"ora_trunc_date(-7136.6458333333)", "int:-7137"},
      {"ora_trunc_date(19784 - 0.4/86400)", "int:19784"},  // 23:59:59.6 is the next day's midnight
      {"ora_trunc_date(NULL)", "null"},
      {"ora_trunc_date('abc')", "error"},
      {"to_char(last_day(" + Day("2024-02-10 08:00:00") + "),'yyyymmddhh24miss')", "text:20240229080000"},
      {"to_char(last_day(" + Day("2023-02-10") + "),'yyyymmdd')", "text:20230228"},
      {"to_char(last_day(" + Day("2024-12-31") + "),'yyyymmdd')", "text:20241231"},
      {"last_day(NULL)", "null"},
      {"to_char(add_months(" + Day("2024-01-31") + ",1),'yyyymmdd')", "text:20240229"},
      {"to_char(add_months(" + Day("2023-01-31") + ",1),'yyyymmdd')", "text:20230228"},
      {"to_char(add_months(" + Day("2024-02-29") + ",12),'yyyymmdd')", "text:20250228"},
      {"to_char(add_months(" + Day("2023-02-28") + ",12),'yyyymmdd')", "text:20240229"},
      {"to_char(add_months(" + Day("2024-04-30") + ",1),'yyyymmdd')", "text:20240531"},
      {"to_char(add_months(" + Day("2024-03-31") + ",-1),'yyyymmdd')", "text:20240229"},
      {"to_char(add_months(" + Day("2024-05-15 10:30:00") + ",-16),'yyyymmddhh24miss')", "text:20230115103000"},
      {"to_char(add_months(" + Day("2024-01-15") + ",1.7),'yyyymmdd')", "text:20240215"},
      {"add_months(NULL,1)", "null"},
      {"add_months(19783,NULL)", "null"},
      // The first day after the month 16 months back, as the absence exports use it.
      {"to_char(last_day(add_months(" + Day("2024-06-15 08:30:05") + ",-16)) + 1,'yyyymmddhh24miss')",
       "text:20230301083005"},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.expr), c.expected) << c.expr;
}

// trunc of a number cuts toward zero, and a negative digit count cuts left of the point:
// trunc(125,-1) gives 120. Whole results come back as INTEGER. Cutting works on the decimal value,
// so 0.7+0.1 (0.7999… in binary) with 1 digit gives .8. mod takes the sign of the dividend, and
// mod(x,0) is x. INT64 minimum mod -1 gives 0.
TEST_F(OracleFunctionsTest, TruncAndMod) {
  const Case cases[] = {
      {"trunc(19783.75)", "int:19783"},
      {"trunc(2.7)", "int:2"},
      {"trunc(-2.7)", "int:-2"},
      {"trunc(7)", "int:7"},
      {"trunc('2.5')", "int:2"},
      {"trunc(1.15, 2)", "real:1.15"},
      {"trunc(1.999, 1)", "real:1.9"},
      {"trunc(-1.999, 1)", "real:-1.9"},
      {"trunc(125, -1)", "int:120"},
      {"trunc(-125, -1)", "int:-120"},
      {"trunc(125.7, -2)", "int:100"},
      {"trunc(1.5, 0)", "int:1"},
      {"trunc(0.7 + 0.1, 1)", "real:.8"},  // 0.79999999999999993 in binary, .8 in decimal
      {"trunc(2.9999999999999996)", "int:3"},
      {"trunc(123456789.987654321, 3)", "real:123456789.987"},
      {"trunc(-0.000000159, 8)", "real:-1.5e-07"},
      {"trunc(1e300, 2)", "real:1e+300"},
      {"trunc(NULL)", "null"},
      {"trunc(2.5, NULL)", "null"},
      {"trunc('x')", "error"},
      {"mod(7,3)", "int:1"},
      {"mod(-7,3)", "int:-1"},
      {"mod(7,-3)", "int:1"},
      {"mod(7,0)", "int:7"},
      {"mod(90,60)", "int:30"},
      {"mod(-9223372036854775807-1,-1)", "int:0"},
      {"mod(7.5,2)", "real:1.5"},
      {"mod(-7.5,2)", "real:-1.5"},
      {"mod(7.5,0)", "real:7.5"},
      {"mod('9',4)", "int:1"},
      {"mod(NULL,3)", "null"},
      {"mod(3,'x')", "error"},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.expr), c.expected) << c.expr;
}

// trunc of a date rounds down to the day, also before 1970; trunc of a
// number still cuts toward zero.
TEST_F(OracleFunctionsTest, TruncOfADateRoundsDownAlsoBefore1970) {
  // Each case carries its own fixed date, because sysdate and CURRENT_DATE are read from it.
  struct DateCase {
    const char* fixed_date;
    std::string expr;
    std::string expected;
  };
  // At 1969-12-31 12:00 sysdate is -0.5, and trunc must give -1 (the day's midnight), where
  // cutting toward zero would give 0. Meanwhile trunc(-0.5) of a plain number must still give 0,
  // so the rewriter has to tell the two uses apart.
  const DateCase cases[] = {
      {"1969-12-31 12:00:00", "to_char(trunc(sysdate),'yyyymmddhh24miss')", "text:19691231000000"},
      {"1969-12-31 12:00:00", "trunc(sysdate)", "int:-1"},
      {"1950-06-15 08:30:00", "to_char(trunc(CURRENT_DATE),'yyyymmddhh24miss')", "text:19500615000000"},
      {"1950-06-15 08:30:00", "to_char(trunc(sysdate - 1),'yyyymmddhh24miss')", "text:19500614000000"},
      {"1950-06-15 08:30:00", "to_char(to_date(trunc(sysdate) - 1),'yyyymmdd')", "text:19500614"},
      {"1950-06-15 08:30:00", "to_char(last_day(add_months(trunc(CURRENT_DATE), -1)),'yyyymmddhh24miss')",
       "text:19500531000000"},
      {"1970-01-01 00:00:00", "trunc(sysdate)", "int:0"},
      {"2024-03-01 12:00:00", "trunc(sysdate)", "int:19783"},
      {"1950-06-15 08:30:00", "trunc(-2.5)", "int:-2"},
      {"1950-06-15 08:30:00", "trunc(-2.5, 0)", "int:-2"},
      {"1950-06-15 08:30:00", "trunc(-0.5)", "int:0"},
      {"1950-06-15 08:30:00", "trunc(-1.999, 1)", "real:-1.9"},
      {"1950-06-15 08:30:00", "TRUNC((-90/60),0)", "int:-1"},
  };
  for (const DateCase& c : cases) {
    // Constructed inside the loop, so each case is evaluated under its own fixed date only.
    ScopedFixedDate fixed(c.fixed_date);
    EXPECT_EQ(EvalOracle(c.expr), c.expected) << c.fixed_date << ": " << c.expr;
  }
}

// A text that does not read as a number, compared with a number, is an error; a blob such as X'41'
// counts as such a text too. A numeric text, even with spaces like ' 7.5 ', passes. NULL or the
// empty text on either side gives NULL.
TEST_F(OracleFunctionsTest, CompareGuardsOraclesComparison) {
  const Case cases[] = {
      {"ora_compare('abc', 5)", "error"},
      {"ora_compare(5.5, 'abc')", "error"},
      {"ora_compare(X'41', 5)", "error"},
      {"ora_compare('42', 42)", "int:1"},
      {"ora_compare(' 7.5 ', 7)", "int:1"},
      {"ora_compare('abc', 'abd')", "int:1"},
      {"ora_compare(1.5, 2)", "int:1"},
      {"ora_compare('', 5)", "null"},
      {"ora_compare('abc', '')", "null"},
      {"ora_compare(NULL, 5)", "null"},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.expr), c.expected) << c.expr;
}

// The empty text is NULL, as Oracle cannot hold it apart.
TEST_F(OracleFunctionsTest, ConcatenationAndCoalesceKeepOraclesNullRule) {
  // NULL and '' both count as empty in concatenation, and an all-empty result is NULL. Numbers
  // print Oracle style, so -0.5 becomes "-.5". coalesce skips '', but ' ' is not empty and is
  // returned. coalesce with a single argument is an error.
  const Case cases[] = {
      {"ora_concat(NULL,'x')", "text:x"},
      {"ora_concat('x',NULL)", "text:x"},
      {"ora_concat('a',NULL,'b')", "text:ab"},
      {"ora_concat(NULL,NULL)", "null"},
      {"ora_concat(NULL,'')", "null"},
      {"ora_concat('','')", "null"},
      {"ora_concat('a','','b')", "text:ab"},
      {"coalesce('', 'd')", "text:d"},
      {"coalesce(NULL, '', 3)", "int:3"},
      {"coalesce('x', 'd')", "text:x"},
      {"coalesce(' ', 'd')", "text: "},
      {"coalesce(0, 'd')", "int:0"},
      {"coalesce('', NULL)", "null"},
      {"coalesce('x')", "error"},
      {"ora_concat('n',3)", "text:n3"},
      {"ora_concat(3.0,'|',1.5,'|',0.5,'|',-0.5)", "text:3|1.5|.5|-.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.expr), c.expected) << c.expr;
}

// After rewriting, || becomes ora_concat, and 90/60 gives 1.5 where SQLite's integer division
// would give 1. '7' > 10 compares as numbers and gives 0. For 1050 minutes, trunc(17.5)*100 + 30
// gives 1730, which '0000' prints as " 1730" before trim; 59 minutes gives "0059".
TEST_F(OracleFunctionsTest, OracleOperatorsThroughTheRewriter) {
  const Case cases[] = {
      {"NULL || 'x'", "text:x"},
      {"'a' || NULL || 'b'", "text:ab"},
      {"NULL || NULL", "null"},
      {"'Nr ' || 7 || '/' || 2.5", "text:Nr 7/2.5"},
      {"90/60", "real:1.5"},
      {"7/2", "real:3.5"},
      {"120/60", "real:2"},
      {"trunc(90/60)*100 + mod(90,60)", "int:130"},
      {"trim(to_char(((TRUNC((1050/60))* 100)+MOD(1050,60)),'0000'))", "text:1730"},
      {"trim(to_char(((TRUNC((59/60),0)* 100)+MOD(59,60)),'0000'))", "text:0059"},
      {"'abc' = 5", "error"},
      {"5 < 'abc'", "error"},
      {"'42' = 42", "int:1"},
      {"'7' > 10", "int:0"},  // as numbers; as texts '7' > '10'
      {"'abc' = 'abc'", "int:1"},
      {"'' = ''", "null"},
      {"'' is null", "int:1"},
      {"coalesce('', 'd')", "text:d"},
  };
  for (const Case& c : cases) EXPECT_EQ(EvalOracle(c.expr), c.expected) << c.expr;
}

// Unlike the cases above, this test also covers the unfixed path: with no fixed date the expected
// values follow env.now, the clock ora_sysdate falls back to. A date-only fixed value gives the
// INTEGER 19783, and one with a time gives the REAL 19783.5.
TEST_F(OracleFunctionsTest, SysdateReadsTheFixedDateOrTheClock) {
  FakeEnv env;
  env.now = {2024, 6, 15, 8, 30, 0};
  {
    ScopedFixedDate fixed("2024-03-01");
    EXPECT_EQ(Eval("ora_sysdate()"), "int:19783");
    EXPECT_EQ(EvalOracle("to_char(SYSDATE,'yyyymmddhh24miss')"), "text:20240301000000");
  }
  {
    ScopedFixedDate fixed("2024-03-01 12:00:00");
    EXPECT_EQ(Eval("ora_sysdate()"), "real:19783.5");
    EXPECT_EQ(EvalOracle("to_char(CURRENT_DATE,'yyyymmddhh24miss')"), "text:20240301120000");
  }
  {
    // nullptr leaves the variable unset, so the clock of `env` is read.
    ScopedFixedDate fixed(nullptr);
    EXPECT_EQ(EvalOracle("to_char(sysdate,'yyyymmddhh24miss')"), "text:20240615083000");
    EXPECT_EQ(EvalOracle("to_char(sysdate-1, 'yyyy')"), "text:2024");
    // Changing env.now between statements changes the next result, so the clock is read again at
    // each evaluation. 2025-01-01 00:00:30 minus one day is 2024-12-31.
    env.now = {2025, 1, 1, 0, 0, 30};
    EXPECT_EQ(EvalOracle("to_char(sysdate-1, 'yyyymmdd')"), "text:20241231");
  }
  {
    // Month 13 cannot be read as a date, so the statement fails instead of falling back to the
    // clock.
    ScopedFixedDate fixed("2024-13-01");
    EXPECT_EQ(Eval("ora_sysdate()"), "error");
  }
}

}  // namespace
}  // namespace embedded
