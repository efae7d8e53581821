// The balance export reads each value source once per client into a table
// and runs a single-row query only where the table cannot answer. These
// tests hold it to what the badge-by-badge queries give on the same
// database: the file, the badge at which a failure ends the job, and the
// corner cases of the queries (several rows, NULL columns, no row, a key
// stored as a number, a blank at the end of a key).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "allocation_failure_for_test.h"
#include "badge_rows_sql.h"
#include "export/sld/sld.h"
#include "export_test_db.h"
#include "runctl/job_frame.h"
#include "runctl/run_log.h"
#ifdef SSTRXK_COUNTING
#include "counting_connector.h"
#endif

namespace {

// The persons' balances, varied by their number: rows missing, NULL
// columns, several rows where the single-row query takes the first, and
// the latest day before today among older ones. Today is 2024-06-17.
std::string BalancesSql(int count) {
  std::string sql;
  for (int n = 1000; n < 1000 + count; ++n) {
    const std::string p = "'" + std::to_string(n) + "'";
    const std::string v = std::to_string(n % 17);
    sql += "INSERT INTO VLS300PNR VALUES (" + p + ", 'Name', 1, 2, 'Herr');";
    if (n % 5 != 0) {
      sql += "INSERT INTO VLS332URV VALUES (" + p + ", 2024, " + (n % 4 == 0 ? "NULL" : v) + ", 30, 1);";
    }
    if (n % 11 == 0) sql += "INSERT INTO VLS332URV VALUES (" + p + ", 2024, 9, 9, 9);";
    if (n % 3 != 0) {
      sql += "INSERT INTO VLS332UTG VALUES (" + p + ", " + DaySql("2024-06-10") + ", 1, 2, 3);";
      sql += "INSERT INTO VLS332UTG VALUES (" + p + ", " + DaySql("2024-06-14") + ", " + v + ", 2.5, 3);";
    }
    if (n % 13 == 0)
      sql += "INSERT INTO VLS332UTG VALUES (" + p + ", " + DaySql("2024-06-14") + ", 8, 8, 8);";
    if (n % 2 == 0) {
      sql += "INSERT INTO VLS332SFZ VALUES (" + p + ", " + DaySql("2024-06-16") + ", 1, " + v +
             ", 0.5, NULL, 2);";
    }
    if (n % 4 == 0) sql += "INSERT INTO VLS332SFV VALUES (" + p + ", 2024, " + v + ");";
    if (n % 7 != 0) {
      sql += "INSERT INTO VLS320TGB VALUES (" + p + ", " + DaySql("2024-06-13") +
             ", 1, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);";
      sql += "INSERT INTO VLS320TGB VALUES (" + p + ", " + DaySql("2024-06-14") + ", 1, " + v +
             ", 5, -30, 0, 45, " + (n % 3 == 0 ? "NULL" : "1") + ", 0, 0, 0, 0, 0, 0, 90, 0);";
      sql += "INSERT INTO VLS320TGB VALUES (" + p + ", " + DaySql("2024-06-17") +
             ", 1, 999, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);";
    }
    if (n % 19 == 0) {
      sql += "INSERT INTO VLS320TGB VALUES (" + p + ", " + DaySql("2024-06-14") +
             ", 1, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7);";
    }
    if (n % 6 != 0)
      sql += "INSERT INTO VLS327TAG VALUES (" + p + ", " + DaySql("2024-06-15") + ", " + v + ");";
  }
  return sql;
}

class SldTablesTest : public ExportTestDb {
 protected:
  void SetUp() override {
    ExportTestDb::SetUp();
    ShowMessagesWithDriverNotes();
    OneClientWriting("saldo.imp");
  }

  void Persons(int count) {
    Sql("VLSYSTEM", BadgesSql(count));
    Sql("MANDANT1", BalancesSql(count));
  }

  // What the badge-by-badge export writes: each badge's five single-row
  // sources, up to the first that fails, whose person and status are kept.
  std::string SingleRowFile(std::string* failed_person = nullptr, long* failed_status = nullptr) {
    using Source = long (*)(const char*, const char*, SaldoRecord&, SaldoValues&);
    const Source sources[] = {SQLGetUrlaubsvortraege, SQLGetUrlaubstage, SQLGetSchichtfreizeit,
                              SQLGetSaldenwerte, SQLGetAmpelkonto};
    MakeCurrent("MANDANT1", "00001", "1");
    std::string file;
    sql::Cursor cursor;
    EXPECT_EQ(SQLOpenSald(cursor, "MANDANT1", "1"), sql::kOk);
    for (;;) {
      SaldoRecord record;
      InitSaldoRecord(record);
      SaldoPerson person;
      if (SQLFetchSald(cursor, record, person) != sql::kOk) break;
      SaldoValues values;
      for (Source source : sources) {
        long status = source("MANDANT1", person.c_str(), record, values);
        if (status != sql::kOk && status != sql::kNoData) {
          if (failed_person != nullptr) *failed_person = person.c_str();
          if (failed_status != nullptr) *failed_status = status;
          SQLCloseSald(cursor);
          return file;
        }
      }
      file += SaldoLine(record) + "\r\n";
    }
    SQLCloseSald(cursor);
    return file;
  }

  JobResult Job() {
    env.console.clear();
    return Fill_SALDO(run);
  }
};

TEST_F(SldTablesTest, FileIsTheOneTheSingleRowQueriesGive) {
  Persons(240);
  Connect();
  ASSERT_EQ(Job(), JobResult::kDone) << env.console;
  const std::string written = Out();
  EXPECT_EQ(written, SingleRowFile());
  EXPECT_EQ(written.size(), 240u * 434u);
  // The data reaches every kind of answer: values, NULL kept at zero, the
  // first of several rows, and the defaults of no row.
  EXPECT_NE(written.find("20240614"), std::string::npos);
}

// Keys the database compares otherwise than by their text: a key stored as
// a number equals a person with leading zeros, and a person that is no
// number fails the comparison (-1722) when the query meets a number. Those
// persons are left to the single-row query, whose answer is the reference.
TEST_F(SldTablesTest, KeysStoredAsNumbersAndKeysWithBlanksAnswerAsTheQueryDoes) {
  Persons(30);
  Sql("VLSYSTEM", "UPDATE VLS301ASW SET ASWPNR = '0' || ASWPNR WHERE ASWNUM = 'B1003';");
  Sql("MANDANT1",
      "UPDATE VLS300PNR SET PNRNUM = '0' || PNRNUM WHERE PNRNUM = '1003';"
      // The traffic-light account keyed by number; 1003 is stored as 1003.
      "CREATE TABLE TAG2 AS SELECT CAST(TAGPNR AS INTEGER) AS TAGPNR, TAGTAG, TAGAKP FROM VLS327TAG;"
      "DROP TABLE VLS327TAG;"
      "CREATE TABLE VLS327TAG (TAGPNR INTEGER, TAGTAG DATE, TAGAKP INTEGER);"
      "INSERT INTO VLS327TAG SELECT * FROM TAG2; DROP TABLE TAG2;"
      "UPDATE VLS327TAG SET TAGAKP = 4 WHERE TAGPNR = 1003;"
      // A vacation key with a blank at its end is no person's.
      "UPDATE VLS332URV SET URVPNR = '1001 ' WHERE URVPNR = '1001';");
  Connect();
  ASSERT_EQ(Job(), JobResult::kDone) << env.console;
  const std::string written = Out();
  EXPECT_EQ(written, SingleRowFile());
  // The person with the leading zero got its traffic-light value of 4.
  const std::size_t line = written.find("B1003");
  ASSERT_NE(line, std::string::npos);
  EXPECT_EQ(written.substr(line + 426, 5), "    4");
}

// A value the table's statement cannot fetch (a sum beyond 32 bits) sends
// the whole table back to the single-row queries: the job then fails at the
// badge whose own query meets it, as the badge-by-badge job did, and the
// log does not show the failed table read.
TEST_F(SldTablesTest, ATableThatCannotBeReadFailsTheJobAtTheBadgeThatMeetsTheValue) {
  Persons(60);
  Sql("MANDANT1", "UPDATE VLS320TGB SET TGBSA1 = 3000000000 WHERE TGBPNR = '1041' AND TGBDTM = " +
                      DaySql("2024-06-14") + ";");
  Connect();
  std::string failed_person;
  long failed_status = 0;
  const std::string expected_file = SingleRowFile(&failed_person, &failed_status);
  ASSERT_EQ(failed_person, "1041");
  Connect();
  ASSERT_EQ(Job(), JobResult::kDatabaseError);
  const std::vector<std::string> messages = Messages();
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages[messages.size() - 2],
            "Fehler Saldenwerte einlesen: Pnr: 1041 RC: " + std::to_string(failed_status));
  for (const std::string& m : messages) EXPECT_EQ(m.find("GROUP BY"), std::string::npos) << m;
}

// Without memory for the tables the single-row queries answer, as they did
// before there were tables.
TEST_F(SldTablesTest, TablesWithoutMemoryLeaveTheBadgesToTheSingleRowQueries) {
  Persons(600);
  Connect();
  JobResult result = JobResult::kDone;
  {
    terminal_test::ScopedAllocationFailure no_large_blocks(32 * 1024);
    result = Job();
  }
  ASSERT_EQ(result, JobResult::kDone) << env.console;
  EXPECT_EQ(Out(), SingleRowFile());
}

#ifdef SSTRXK_COUNTING
// A client costs its badge cursor, six table reads and the single-row
// queries of the persons the tables leave to them (several rows of a key),
// not five or six statements a badge.
TEST_F(SldTablesTest, StatementsStayFewPerClient) {
  const int persons = 600;
  Persons(persons);
  bench::BackendCounts counts;
  bench::CountThroughRegisteredBackends(counts);
  Connect();
  counts = bench::BackendCounts();
  ASSERT_EQ(Job(), JobResult::kDone) << env.console;
  const std::uint64_t executions = counts.Executions();
  const std::string written = Out();
  sql::SetConnectorForTesting(nullptr);
  Connect();
  EXPECT_EQ(written, SingleRowFile());
  // Several rows: vacation carry-over every 11th, vacation days every 13th
  // (of those with rows), balances every 19th (of those with rows).
  int asked = 0;
  for (int n = 1000; n < 1000 + persons; ++n) {
    asked += (n % 11 == 0 && n % 5 != 0) + (n % 13 == 0 && n % 3 != 0) + (n % 19 == 0 && n % 7 != 0);
  }
  EXPECT_GE(executions, 7u);
  EXPECT_LE(executions, 10u + static_cast<std::uint64_t>(asked));
  EXPECT_LE(executions, static_cast<std::uint64_t>(persons) / 100 + 25 + asked);
}
#endif  // SSTRXK_COUNTING

}  // namespace
