// The cost-centre file in this process: right-trimming, the KstApz text and
// its limits, the status filter and order, the unfolded fetch (a NULL KstNum
// and a fetch out of sequence fail the job, unlike the folded fetches of the
// badge and function-code jobs).
#include "export/kst/kst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "db/db_statements.h"
#include "expected_record.h"
#include "export/common/schema_statement.h"
#include "export_test_db.h"
#include "fake_backend.h"
#include "runctl/job_frame.h"
#include "runctl/run_log.h"

namespace fs = std::filesystem;

namespace {

// Lists the fields in layout order, client before licence, with the never-filled field empty;
// client 1 and licence 00001 match the fixture's one client.
std::string KstRecord(const std::string& number, const std::string& apz, const std::string& text,
                      const std::string& erf, const std::string& client = "1", const std::string& licence = "00001") {
  return ExpectedRecord(KstRow::kFields, {number, client, licence, apz, "", text, erf});
}

TEST(RightTrimTest, RemovesTrailingBlanksAndTabsOnly) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},           {"K100", "K100"},         {"K100  ", "K100"},          {"K100\t", "K100"},
      {"K1 \t \t", "K1"}, {" \t \t", ""},           {"  lead", "  lead"},        {"a b\tc", "a b\tc"},
      {"x\n", "x\n"},     {"\tTab am Ende\t", "\tTab am Ende"},
  };
  // Each input is copied into a writable buffer because RightTrim writes its terminator in place.
  for (const Case& c : cases) {
    char buffer[32];
    std::strcpy(buffer, c.in);
    RightTrim(buffer);
    EXPECT_STREQ(buffer, c.out) << "\"" << c.in << "\"";
  }
}

// A fixture whose single client, schema MANDANT1, writes kostenst.imp.
class KostenstTest : public ExportTestDb {
 protected:
  void SetUp() override {
    ExportTestDb::SetUp();
    SetDebugFlag(true);  // messages go to env.console
    OneClientWriting("kostenst.imp");
  }
};

TEST_F(KostenstTest, RecordsInNumberOrderWithoutRetiredCostCentres) {
  // K400 and K500 have status 4 and 8 and are dropped, while K300's NULL status keeps it. Trailing
  // blanks and tabs are removed, K150's blank text and NULL erf give empty fields, and the records
  // come sorted by number.
  Sql("MANDANT1",
      "INSERT INTO O1003KSTSTELLE VALUES "
      "('K300', 'Lager', 'admin', NULL, NULL),"
      "('K100  ', 'Verwaltung   ', 'admin\t', 12, 0),"
      "('K200', 'Produktion\t ', 'schmidt', -3, 1),"
      "('K400', 'alt', 'admin', 1, 4),"
      "('K500', 'alt', 'admin', 1, 8),"
      "('K150', '   ', NULL, 0, 2);");
  Connect();
  EXPECT_EQ(Fill_KST(run), JobResult::kDone);
  EXPECT_EQ(Out(), KstRecord("K100", "12", "Verwaltung", "admin") + KstRecord("K150", "0", "", "") +
                       KstRecord("K200", "-3", "Produktion", "schmidt") + KstRecord("K300", "", "Lager", "admin"));
  // The middle message is the client line naming schema, licence and client.
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Importdatei : " + run.output_path.str() + " fuellen...",
                            "Schema:MANDANT1 Lizenz:00001 Mandant:1",
                            "Import " + run.output_path.str() + " fertig.",
                        }));
}

TEST_F(KostenstTest, KstApzFillsItsSevenColumnsAtMost) {
  struct Case {
    const char* value;
    const char* text;  // nullptr: the fetch reports -1406
  } cases[] = {
      {"NULL", ""},          {"12", "12"},      {"-3", "-3"}, {"0", "0"}, {"9999999", "9999999"},
      {"-999999", "-999999"}, {"10000000", nullptr}, {"-1000000", nullptr}, {"2147483647", nullptr},
  };
  // Each case rebuilds the table with a good row K1 before the row under test, so a failing K2
  // shows that K1's record was already written.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Sql("MANDANT1", std::string("DELETE FROM O1003KSTSTELLE; INSERT INTO O1003KSTSTELLE VALUES "
                                "('K1', 'a', 'b', 1, 0), ('K2', 'c', 'd', ") +
                        c.value + ", 0);");
    Connect();
    env.console.clear();
    if (c.text != nullptr) {
      EXPECT_EQ(Fill_KST(run), JobResult::kDone);
      EXPECT_EQ(Out(), KstRecord("K1", "1", "a", "b") + KstRecord("K2", c.text, "c", "d"));
    } else {
      // A value beyond the 7 columns fails the job after K1's record. The four log lines are the
      // filling line, the client line, the fetch error with RC -1406 and the failed line.
      EXPECT_EQ(Fill_KST(run), JobResult::kDatabaseError);
      EXPECT_EQ(Out(), KstRecord("K1", "1", "a", "b"));
      std::vector<std::string> log = Messages();
      ASSERT_EQ(log.size(), 4u);
      EXPECT_EQ(log[2], "Fehler in Fkt. SQL_Fetch_Kst(). RC: -1406");
      EXPECT_EQ(log[3], "Import " + run.output_path.str() + " fehlgeschlagen.");
    }
  }
}

TEST_F(KostenstTest, NullKstNumIsAFetchError) {
  // KstNum is fetched without an indicator, so a NULL fails the fetch with -1405 before anything
  // is written.
  Sql("MANDANT1", "INSERT INTO O1003KSTSTELLE VALUES (NULL, 'c', 'd', 2, 0);");
  Connect();
  EXPECT_EQ(Fill_KST(run), JobResult::kDatabaseError);
  EXPECT_EQ(Out(), "");
  std::vector<std::string> log = Messages();
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[2], "Fehler in Fkt. SQL_Fetch_Kst(). RC: -1405");
}

TEST_F(KostenstTest, LongTextsAreCutToTheirFields) {
  Sql("MANDANT1", "INSERT INTO O1003KSTSTELLE VALUES ('" + std::string(31, 'N') + "', '" + std::string(31, 'T') +
                      "', '" + std::string(51, 'E') + "', 1, 0);");
  Connect();
  EXPECT_EQ(Fill_KST(run), JobResult::kDone);
  EXPECT_EQ(Out(), KstRecord(std::string(30, 'N'), "1", std::string(30, 'T'), std::string(50, 'E')));
  // 135 characters plus CR LF: each over-wide value is cut to its field without a report, unlike
  // KstApz.
  EXPECT_EQ(Out().size(), 137u);
}

}  // namespace
