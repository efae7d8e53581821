// The BKL export in-process: the selective writer's file and class list,
// the fetch's own status rule, a class too long for the list, an
// allocation failure of the list, and the failures of both entry points.
#include "export/bkl/bkl.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "allocation_failure_for_test.h"
#include "export_test_db.h"
#include "terminal_failures_for_test.h"
#include "terminal_test_data.h"

namespace fs = std::filesystem;

namespace terminal_test {
namespace {

class AswBklTest : public ExportTestDb {
 protected:
  AswBklTest() : ExportTestDb(Start::kTerminalDatabase) {}
};

// This flattens the list to "badge/class" strings, so one EXPECT checks both the contents and the
// order.
std::vector<std::string> Classes(const SelectiveRun& run) {
  std::vector<std::string> classes;
  for (const AswBklRow& row : run.classes) classes.push_back(row.BKLASW.str() + "/" + row.BKLBKL.str());
  return classes;
}

TEST_F(AswBklTest, SelectiveWriterWritesAndListsTheBadgesClassesValidToday) {
  { std::ofstream(Upd("aswbkl_upd.imp"), std::ios::binary) << "from an earlier run\r\n"; }
  std::string name = out.string() + "//aswbkl_upd.imp";
  EXPECT_EQ(Fill_AswBklUpd(run, selective, "10000001"), JobResult::kDone);
  EXPECT_EQ(Classes(selective), (std::vector<std::string>{"10000001/C3", "10000001/C5"}));
  // The second row's fields "00001", "1" and "1" join to "0000111", matching the C5 record below.
  EXPECT_EQ(selective.classes[1].BKLLIZ.str() + selective.classes[1].BKLMND.str() + selective.classes[1].BKLSTM.str(), "0000111");

  // A badge whose one class ended yesterday: no line, an empty list, and
  // the file is opened for appending all the same.
  EXPECT_EQ(Fill_AswBklUpd(run, selective, "10000003"), JobResult::kDone);
  EXPECT_TRUE(selective.classes.empty());
  // The list is emptied on each call, so it holds only 20000001's class and not the earlier
  // badges' classes.
  EXPECT_EQ(Fill_AswBklUpd(run, selective, "20000001"), JobResult::kDone);
  EXPECT_EQ(Classes(selective), std::vector<std::string>{"20000001/C2"});

  EXPECT_EQ(Written(Upd("aswbkl_upd.imp")),
            RecordBkl("10000001", "C3", "00001", "1", "0") + RecordBkl("10000001", "C5", "00001", "1", "1") +
                RecordBkl("20000001", "C2", "00001", "2", "1"));
  std::vector<std::string> expected;
  // Each of the three calls logs a filling and a finish message, including the call for the badge
  // with no rows.
  for (int i = 0; i < 3; ++i) {
    expected.push_back("Importdatei : " + name + " fuellen...");
    expected.push_back("Import " + name + " fertig.");
  }
  EXPECT_EQ(Log(), expected);
  // The last cursor opened had the badge as its only bind value.
  EXPECT_EQ(backend->opened.back().second, std::vector<std::string>{"20000001"});
}

TEST_F(AswBklTest, BadgeNumberIsBound) {
  // The quoted text is bound as one value rather than spliced into the statement, so it matches no
  // badge and yields no rows.
  EXPECT_EQ(Fill_AswBklUpd(run, selective, "B1' OR 'x'='x"), JobResult::kDone);
  EXPECT_TRUE(selective.classes.empty());
  EXPECT_EQ(Written(Upd("aswbkl_upd.imp")), "");
}

TEST_F(AswBklTest, Failures) {
  fs::path file = out / "bkl.imp";
  std::string name = out.string() + "//aswbkl_upd.imp";
  const std::string b1 = RecordBkl("10000001", "C3", "00001", "1", "0");
  // -942 on open gives a database error and an empty file. -1405 after a row is an error for these
  // fetches. -1002 is folded to the end of rows, so the full export finishes with the one row it
  // fetched.
  const std::vector<FailureCase> cases = {
      {"full, open", false, {stmt::kAswBkl, "", true, -1, -942}, JobResult::kDatabaseError, "", {"Fehler in Fkt. SQLOpenAswBkl(). RC: -942"}, {}},
      {"full, -1405 is no row here", false, {stmt::kAswBkl, "", false, 1, -1405}, JobResult::kDatabaseError, b1,
       {"Fehler in Fkt. SQLFetchAswBkl(). RC: -1405", "Import " + file.string() + " fehlgeschlagen."}, {}},
      {"full, fetch out of sequence ends the rows", false, {stmt::kAswBkl, "", false, 1, -1002}, JobResult::kDone, b1,
       {"Import " + file.string() + " fertig."}, {}},
      {"selective, open", true, {stmt::kAswBkl_Sel, "", true, -1, -942}, JobResult::kDatabaseError, "",
       {"Fehler in Fkt. SQLOpenAswBkl_Sel(). RC: -942"}, {}},
      {"selective, fetch after one row", true, {stmt::kAswBkl_Sel, "", false, 1, -20001}, JobResult::kDatabaseError, b1,
       {"Fehler in Fkt. SQLFetchAswBkl_Sel(). RC: -20001", "Import " + name + " fehlgeschlagen."}, {"10000001/C3"}},
      {"selective, -1405 is no row here", true, {stmt::kAswBkl_Sel, "", false, 0, -1405}, JobResult::kDatabaseError, "",
       {"Fehler in Fkt. SQLFetchAswBkl_Sel(). RC: -1405", "Import " + name + " fehlgeschlagen."}, {}},
  };
  ExpectFailures(*this,
                 {Fill_AswBkl, file, Fill_AswBklUpd, "aswbkl_upd.imp", "10000001", "10000001",
                  &FirstWriteFlags::aswbkl, [this] { return Classes(selective); }},
                 cases);
}

TEST_F(AswBklTest, ClassTooLongIsAnErrorForTheListButFitsTheFullFile) {
  // 'CLASS6' has six characters, one more than the class field holds.
  Sql("VLSYSTEM",
      "INSERT INTO VLS301BKL VALUES ('10000009', 'CLASS6', '00001', '1', '1', unixepoch('2024-01-01')/86400.0, NULL);");
  // The one-badge fetch reads into a wider buffer, AssignIfFits fails and the fetch returns
  // kClassTooLong (-1406); the entry is taken back, so the list stays empty.
  EXPECT_EQ(Fill_AswBklUpd(run, selective, "10000009"), JobResult::kDatabaseError);
  EXPECT_TRUE(selective.classes.empty());
  std::vector<std::string> log = Log();
  ASSERT_GE(log.size(), 2u);
  // This line is second to last because FinishImport logs the failure message after it.
  EXPECT_EQ(log[log.size() - 2], "Fehler in Fkt. SQLFetchAswBkl_Sel(). RC: -1406");

  fs::path file = out / "bkl.imp";
  run.output_path.Assign(file.string());
  // The full fetch reads straight into the five-character field, so the class arrives cut to
  // "CLASS" and the job succeeds.
  EXPECT_EQ(Fill_AswBkl(run), JobResult::kDone);
  EXPECT_NE(Written(file).find(RecordBkl("10000009", "CLASS", "00001", "1", "1")), std::string::npos);
}

TEST_F(AswBklTest, ListThatCannotGrowGivesResultThreeAndAnEmptyList) {
  // The recursive query inserts 1000 rows for badge MANY, with classes K0001 to K1000.
  Sql("VLSYSTEM",
      "INSERT INTO VLS301BKL "
      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
      "SELECT 'MANY', printf('K%04d', i), '00001', '1', '1', unixepoch('2024-01-01')/86400.0, NULL FROM n;");
  JobResult result = JobResult::kDone;
  {
    ScopedAllocationFailure fail(64 * 1024);  // far more than the other allocations, far less than 1000 rows
    result = Fill_AswBklUpd(run, selective, "MANY");
  }
  EXPECT_EQ(result, JobResult::kNoMemory);
  EXPECT_TRUE(selective.classes.empty());
  EXPECT_FALSE(run.files.IsOpen());
  EXPECT_EQ(Log().back(), "Fehler Speicherallokierung in Fill_AswBklUpd()!");  // no final message
  // The lines written before stay: complete, in class order.
  std::string file = Written(Upd("aswbkl_upd.imp"));
  // Each record is 69 bytes (66 characters, "x", CR LF), so a file holding only whole records is a
  // multiple of 69.
  std::size_t lines = file.size() / 69;
  EXPECT_EQ(file.size() % 69, 0u);
  EXPECT_GT(lines, 0u);
  EXPECT_LT(lines, 1000u);
  EXPECT_EQ(file.substr(0, 69), RecordBkl("MANY", "K0001", "00001", "1", "1"));
  char last[6];
  // Rows come ordered by class, so the last line's class is K followed by the line count in four
  // digits: 200 lines give "K0200".
  std::snprintf(last, sizeof last, "K%04zu", lines);
  EXPECT_EQ(file.substr(file.size() - 69), RecordBkl("MANY", last, "00001", "1", "1"));

  // The cursor was closed: the same badge goes through once memory is back.
  EXPECT_EQ(Fill_AswBklUpd(run, selective, "MANY"), JobResult::kDone);
  // Once allocation succeeds again, all 1000 classes are listed.
  EXPECT_EQ(selective.classes.size(), 1000u);
}

}  // namespace
}  // namespace terminal_test
