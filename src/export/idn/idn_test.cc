// The badge master file in this process: the record layout, the selective
// writer (first call replaces, later calls append, its own messages and
// failure paths), the cost-centre lookup chosen by product version for both
// entry points, the BSVMAP digit and the calendar limit.
#include "export/idn/idn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/env.h"
#include "export_test_db.h"
#include "record_file_for_test.h"
#include "runctl/job_frame.h"
#include "runctl/run_log.h"

namespace fs = std::filesystem;

namespace {

// The record's field widths, from its layout (tests/records checks the
// layout against a golden record).
std::size_t Width(std::size_t field) { return IdnRow::kFields[field].width; }
// Record takes exactly one string per layout field, so this ties its 24-element array to the
// layout's field count at compile time.
static_assert(IdnRow::kFieldCount == 24);

// One expected record from its 24 fields.
std::string Record(const std::array<std::string, 24>& fields) {
  // Pad brings each field to its column width and the fields are joined in layout order; the
  // widths sum to 366, and the trailing "x\r\n" makes every expected record 369 characters, the
  // size the tests check.
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) line += Pad(fields[i], Width(i));
  return line + "x\r\n";
}

// An SQL expression for `date` as a day count since the Unix epoch, fraction included, using
// SQLite's unixepoch; for example '2020-01-01' gives 1577836800/86400.0 = 18262.0.
std::string Day(const std::string& date) { return "unixepoch('" + date + "')/86400.0"; }

// A badge of client 1 with its site row; `to` is an SQL expression.
std::string BadgeSql(const std::string& badge, const std::string& person, const std::string& from,
                     const std::string& to = "NULL", const std::string& changed = Day("2024-06-03 08:12:00")) {
  // Every badge belongs to client '00001', '1' and has the same fixed permission, PIN, group and
  // site values, so BadgeRecord can rebuild its record from the few arguments that vary; `from`
  // goes through Day, while `to` and `changed` must already be SQL expressions.
  return "INSERT INTO VLS301ASW VALUES ('" + badge + "', '" + person + "', '00001', '1', " + Day(from) + ", " + to +
         ", '500', '4711', 'VW', 1, 'Stammausweis', 0, " + changed + ", 'admin');" +
         "INSERT INTO VLS113AWV VALUES ('" + badge + "', '10001', 'A');";
}

std::string PersonSql(const std::string& person, const std::string& name) {
  // The 1, 2 and 'Herr' come back in the record as fields 7, 16 and 17.
  return "INSERT INTO VLS300PNR VALUES ('" + person + "', '" + name + "', 1, 2, 'Herr');";
}

// The expected record of a badge made by BadgeSql and PersonSql.
std::string BadgeRecord(const std::string& badge, const std::string& person, const std::string& name,
                        const std::string& from, const std::string& to, const std::string& bsvmap,
                        const std::string& cost_centre, const std::string& calendar) {
  // Fields 19 and 20 are the fixed status 0 and BadgeSql's default change time 2024-06-03
  // 08:12:00, written as 20240603081200; `from` and `to` are the YYYYMMDD form of the dates given
  // to BadgeSql.
  return Record({badge, "10001", from, to, person, name, "1", "500", "4711", "A", "VW", "00001", "1", "1",
                 "Stammausweis", "2", "Herr", "", "0", "20240603081200", "admin", bsvmap, cost_centre, calendar});
}

// Seeds client 1 with two badges: 10000001 of person 1001, who has cost centre K100, calendar STD
// and one open BSV row with map 2; and 10000002 of person 1002, who has K200, a NULL calendar and
// no BSV row.
class IdstammTest : public ExportTestDb {
 protected:
  void SetUp() override {
    ExportTestDb::SetUp();
    SetDebugFlag(true);  // messages go to env.console
    OneClientWriting("idstamm.imp");
    Sql("VLSYSTEM", BadgeSql("10000001", "1001", "2020-01-01") + BadgeSql("10000002", "1002", "2023-06-01"));
    Sql("MANDANT1", PersonSql("1001", "Muster") + PersonSql("1002", "Beispiel") +
                        "INSERT INTO PERSONALSTAMM VALUES ('1001', 'K100', 'STD'), ('1002', 'K200', NULL);"
                        "INSERT INTO VLS310BSV VALUES ('1001', " + Day("2020-01-01") + ", NULL, 2);");
    full = dir / "idstamm.imp";
    update = out / "idstamm_upd.imp";
    // The writer appends "//" and the file name to this directory, so the messages read
    // "///idstamm_upd.imp". That is why update_path is kept apart from the `update` path used for
    // reading.
    run.output_path.Assign(out.string() + "/");  // the writer adds "//": two slashes name the same file
    update_path = out.string() + "///idstamm_upd.imp";
  }

  // The selective writer for `badge` of client 1 in MANDANT1.
  JobResult Upd(const char* badge) {
    // MakeCurrent selects schema MANDANT1, licence 00001 and client 1 before every call, so each
    // call runs for the seeded client.
    MakeCurrent("MANDANT1", "00001", "1");
    return Fill_IDSTAMM_Upd(run, selective, badge);
  }

  JobResult Full() {
    // Full points output_path at the full file and leaves it there; a test that calls Upd
    // afterwards must restore the directory path first.
    run.output_path.Assign(full.string());
    return Fill_IDSTAMM(run);
  }

  fs::path full;
  fs::path update;
  std::string update_path;  // as the writer names it in its messages
};

TEST(IdstammWriterTest, EveryFieldStandsInItsColumns) {
  // Every field full to its width with its own letter (field 18, never
  // filled, stays blank), after a record of an empty row.
  IdnRow row;
  std::array<std::string, 24> fields;
  // Field i gets letter 'A'+i repeated to its width, so a shifted or clipped column shows as a
  // wrong letter: field 22 (index 21) is 'V' and field 24 (index 23) is 'X'.
  for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = std::string(Width(i), static_cast<char>('A' + i));
  // Nothing is assigned for field 18, so its expected text is empty and it stays blank, as the 5
  // blank columns 259-263 confirm.
  fields[17] = "";
  row.badge.Assign(fields[0]);
  row.awvsto.Assign(fields[1]);
  row.valid_from.Assign(fields[2]);
  row.valid_to.Assign(fields[3]);
  row.person.Assign(fields[4]);
  row.name.Assign(fields[5]);
  row.language.Assign(fields[6]);
  row.perm_class.Assign(fields[7]);
  row.pin.Assign(fields[8]);
  row.awvcod.Assign(fields[9]);
  row.aswgrp.Assign(fields[10]);
  row.licence.Assign(fields[11]);
  row.client.Assign(fields[12]);
  row.aswatp.Assign(fields[13]);
  row.aswaan.Assign(fields[14]);
  row.pnrmta.Assign(fields[15]);
  row.pnrsal.Assign(fields[16]);
  row.status.Assign(fields[18]);
  row.changed.Assign(fields[19]);
  row.changed_by.Assign(fields[20]);
  row.bsvmap.Assign(fields[21]);
  row.cost_centre.Assign(fields[22]);
  row.calendar.Assign(fields[23]);
  std::string file = CaptureRecords([&row](ExportRun& run) {
    // The default-constructed row is written first to show that an empty row gives 366 blanks, not
    // a shorter line.
    Write_IDSTAMM(run, IdnRow());
    Write_IDSTAMM(run, row);
  });

  std::string blank = std::string(366, ' ') + "x\r\n";
  ASSERT_EQ(file.substr(0, blank.size()), blank);
  std::string full = file.substr(blank.size());
  EXPECT_EQ(full, Record(fields));
  ASSERT_EQ(full.size(), 369u);
  EXPECT_EQ(full.substr(258, 5), "     ");              // columns 259-263
  EXPECT_EQ(full.substr(332, 1), std::string(1, 'V'));  // column 333: field 22
  EXPECT_EQ(full.substr(363, 3), "XXX");                // columns 364-366: field 24
  EXPECT_EQ(full.substr(366), "x\r\n");
}

TEST_F(IdstammTest, SelectiveFirstCallReplacesTheFileAndLaterCallsAppend) {
  {
    // Content from an earlier run, which the first call must discard.
    std::ofstream old(update, std::ios::binary);
    old << "record of an earlier run\r\n";
  }
  Connect();
  // At 5.9 both the cost centre and the calendar are read.
  run.product_version = 5.9;
  EXPECT_EQ(Upd("10000002"), JobResult::kDone);
  // The first call clears the run's first-write flag, which turns later calls into appends, and
  // the call closes its file.
  EXPECT_FALSE(selective.first_write.idstamm);
  EXPECT_FALSE(run.files.IsOpen());
  std::string second = BadgeRecord("10000002", "1002", "Beispiel", "20230601", "", "", "K200", "");
  EXPECT_EQ(Written(update), second);

  EXPECT_EQ(Upd("10000001"), JobResult::kDone);
  std::string first = BadgeRecord("10000001", "1001", "Muster", "20200101", "", "2", "K100", "STD");
  EXPECT_EQ(Written(update), second + first);

  // An unknown badge still produces the filling and finished messages and returns kDone, but
  // appends nothing.
  EXPECT_EQ(Upd("99999999"), JobResult::kDone);  // not found: the file stays as it is
  EXPECT_EQ(Written(update), second + first);

  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Importdatei: " + update_path + " fuellen  Ausweisnummer: 10000002",
                            "Import " + update_path + " fertig.",
                            "Importdatei: " + update_path + " fuellen  Ausweisnummer: 10000001",
                            "Import " + update_path + " fertig.",
                            "Importdatei: " + update_path + " fuellen  Ausweisnummer: 99999999",
                            "Import " + update_path + " fertig.",
                        }));
}

TEST_F(IdstammTest, SelectiveFirstCallWithoutRecordsStillEmptiesTheFile) {
  {
    std::ofstream old(update, std::ios::binary);
    old << "record of an earlier run\r\n";
  }
  Connect();
  // Even with no matching badge, the first call opens the file for replacing, so the earlier
  // content is gone and the staged file exists.
  EXPECT_EQ(Upd("99999999"), JobResult::kDone);
  EXPECT_TRUE(fs::exists(StagedPath(update.string().c_str())));
  EXPECT_EQ(Written(update), "");
}

TEST_F(IdstammTest, SelectiveFileNotOpenedLeavesTheFirstWriteFlagSet) {
  {
    std::ofstream old(update, std::ios::binary);
    old << "record of an earlier run\r\n";
  }
  Connect();
  std::string good = run.output_path.str();
  // A directory that does not exist makes the open fail. The message shows the path joined with
  // "//", and the reason names the normalized directory.
  run.output_path.Assign((dir / "no-such-dir").string());
  EXPECT_EQ(Upd("10000001"), JobResult::kFileNotOpened);
  // The flag stays set because no file was opened, so the next successful call still replaces the
  // old content instead of appending to it.
  EXPECT_TRUE(selective.first_write.idstamm);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Oeffnen der Datei " + (dir / "no-such-dir").string() + "//idstamm_upd.imp fehlgeschlagen",
                            "Grund: Verzeichnis " + (dir / "no-such-dir").lexically_normal().string() +
                                " nicht vorhanden"}));
  run.output_path.Assign(good);
  EXPECT_EQ(Upd("10000002"), JobResult::kDone);  // still the run's first opening: replaces
  EXPECT_EQ(Written(update), BadgeRecord("10000002", "1002", "Beispiel", "20230601", "", "", "K200", ""));
}

// Fields 23 and 24 of badge 10000001 (PERSONALSTAMM K100/STD) by version and
// entry point.
TEST_F(IdstammTest, ProductVersionChoosesTheCostCentreLookup) {
  // Expected fields 23 and 24 per product version for the full and the selective export. From 5.9
  // both are filled, from 5.4 up to 5.89 only the cost centre, and below 5.4 the full export
  // leaves both blank while the selective export still gives the cost centre.
  struct Case {
    double version;
    const char* full_cost_centre;
    const char* full_calendar;
    const char* upd_cost_centre;
    const char* upd_calendar;
  } cases[] = {
      {6.1, "K100", "STD", "K100", "STD"}, {5.9, "K100", "STD", "K100", "STD"}, {5.89, "K100", "", "K100", ""},
      {5.4, "K100", "", "K100", ""},       {5.39, "", "", "K100", ""},          {0.0, "", "", "K100", ""},
  };
  Connect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    run.product_version = c.version;
    // Reset so that each case replaces the update file and Written shows that case's record alone.
    selective.first_write.idstamm = true;
    ASSERT_EQ(Upd("10000001"), JobResult::kDone);
    EXPECT_EQ(Written(update), BadgeRecord("10000001", "1001", "Muster", "20200101", "", "2",
                                           c.upd_cost_centre, c.upd_calendar));
    ASSERT_EQ(Full(), JobResult::kDone);
    std::string file = Written(full);
    // The full file holds both seeded badges, 2 × 369 characters; their order is not checked, so
    // the record may be either half.
    ASSERT_EQ(file.size(), 2 * 369u);
    std::string record =
        BadgeRecord("10000001", "1001", "Muster", "20200101", "", "2", c.full_cost_centre, c.full_calendar);
    EXPECT_TRUE(file.substr(0, 369) == record || file.substr(369) == record) << file;
    // Full left output_path on the full file; the next case's Upd needs the directory again.
    run.output_path.Assign(out.string() + "/");
  }
}

// Column 333 of one badge's record for the holder's Vls310Bsv rows.
TEST_F(IdstammTest, BsvMapDigitOnlyFromExactlyOneCurrentRowWithinZeroToNine) {
  struct BsvRow {
    const char* from;
    const char* to;  // nullptr: open-ended
    const char* map;
  };
  // Each case names the character expected at column 333. It is a digit only when exactly one row
  // covers today, with today counting on both ends; a NULL map gives 0, and a map outside 0 to 9
  // or two current rows give a blank. The case names treat 2024-06-17 as today.
  struct Case {
    const char* what;
    std::vector<BsvRow> rows;
    const char* digit;
  } cases[] = {
      {"no row", {}, " "},
      {"one current row", {{"2024-01-01", nullptr, "3"}}, "3"},
      {"BSVMAP NULL", {{"2024-01-01", nullptr, "NULL"}}, "0"},
      {"two current rows", {{"2024-01-01", nullptr, "3"}, {"2024-02-01", nullptr, "4"}}, " "},
      {"today on both ends", {{"2024-06-17", "2024-06-17", "5"}}, "5"},
      {"ended yesterday", {{"2024-01-01", "2024-06-16", "5"}}, " "},
      {"starts tomorrow", {{"2024-06-18", nullptr, "5"}}, " "},
      {"one current of two", {{"2024-01-01", "2024-06-16", "1"}, {"2024-06-17", nullptr, "6"}}, "6"},
      {"nine", {{"2024-01-01", nullptr, "9"}}, "9"},
      {"twelve: no digit", {{"2024-01-01", nullptr, "12"}}, " "},
      {"negative: no digit", {{"2024-01-01", nullptr, "-1"}}, " "},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Each case gets its own person (2000, 2001, …) and badge (B2000, B2001, …), so its BSV rows
    // never mix with another case's; the second loop rebuilds the same numbers in the same order.
    std::string person = std::to_string(2000 + n++);
    Sql("VLSYSTEM", BadgeSql("B" + person, person, "2020-01-01"));
    std::string sql = PersonSql(person, "P");
    for (const BsvRow& r : c.rows) {
      sql += "INSERT INTO VLS310BSV VALUES ('" + person + "', " + Day(r.from) + ", " +
             (r.to != nullptr ? Day(r.to) : std::string("NULL")) + ", " + r.map + ");";
    }
    Sql("MANDANT1", sql);
  }
  // All rows are inserted before Connect, the order every test here keeps.
  Connect();
  n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string person = std::to_string(2000 + n++);
    selective.first_write.idstamm = true;
    ASSERT_EQ(Upd(("B" + person).c_str()), JobResult::kDone);
    std::string file = Written(update);
    ASSERT_EQ(file.size(), 369u);
    EXPECT_EQ(file.substr(332, 1), c.digit);
    // Columns 334 to 366 are fields 23 and 24 (30 + 3 characters). They are blank because these
    // persons have no PERSONALSTAMM row, so a map text wider than one column would show up here.
    EXPECT_EQ(file.substr(333, 33), std::string(33, ' '));  // nothing spills into field 23
  }
}

TEST_F(IdstammTest, ValidityTodayOnBothEnds) {
  Sql("VLSYSTEM", BadgeSql("E1", "1001", "2020-01-01", Day("2024-06-17")) +   // ends today
                      BadgeSql("S1", "1001", "2024-06-17") +                     // starts today
                      BadgeSql("E0", "1001", "2020-01-01", Day("2024-06-16")) +  // ended yesterday
                      BadgeSql("S2", "1001", "2024-06-18"));                     // starts tomorrow
  Connect();
  run.product_version = 5.9;
  // A badge that ends today or starts today is exported: E1 keeps 20240617 as its end, and S1 has
  // it as its start with no end.
  const char* exported[] = {"E1", "S1"};
  for (const char* badge : exported) {
    selective.first_write.idstamm = true;
    ASSERT_EQ(Upd(badge), JobResult::kDone);
    std::string to = std::string(badge) == "E1" ? "20240617" : "";
    std::string from = std::string(badge) == "E1" ? "20200101" : "20240617";
    EXPECT_EQ(Written(update), BadgeRecord(badge, "1001", "Muster", from, to, "2", "K100", "STD"));
  }
  const char* not_exported[] = {"E0", "S2"};
  // A badge that ended yesterday or starts tomorrow is skipped: the job is done, but the replaced
  // file stays empty.
  for (const char* badge : not_exported) {
    selective.first_write.idstamm = true;
    ASSERT_EQ(Upd(badge), JobResult::kDone);
    EXPECT_EQ(Written(update), "") << badge;
  }
}

// A person number longer than its 8 characters would be cut to another
// person's and give this badge that person's cost centre and calendar: the
// fetch fails instead, in the full and the selective export.
TEST_F(IdstammTest, PersonNumberTooLongForItsFieldIsAnErrorNotAnotherPersonsKey) {
  // A nine-character person number whose first eight characters are person 12345678, who has cost
  // centre K800.
  Sql("VLSYSTEM", BadgeSql("LONGPNR", "123456789", "2020-01-01"));
  Sql("MANDANT1", PersonSql("123456789", "Lang") + PersonSql("12345678", "Kurz") +
                      "INSERT INTO PERSONALSTAMM VALUES ('12345678', 'K800', 'ACT');");
  Connect();
  run.product_version = 5.9;
  // The error line may reach the run log or only the console, so both are searched.
  auto logged = [&](const std::string& line) {
    const std::vector<std::string> log = Messages();
    return std::find(log.begin(), log.end(), line) != log.end() || env.console.find(line + "\n") != std::string::npos;
  };
  // The selective fetch fails with -1406, and no record carrying K800 is written.
  EXPECT_EQ(Upd("LONGPNR"), JobResult::kDatabaseError);
  EXPECT_TRUE(logged("Fehler in Fkt. SQLFetchIDS_Sel(). RC: -1406")) << env.console;
  EXPECT_EQ(Written(update).find("K800"), std::string::npos);
  EXPECT_EQ(Full(), JobResult::kDatabaseError);
  EXPECT_TRUE(logged("Fehler in Fkt. SQLFetchIDS(). RC: -1406")) << env.console;
}

TEST_F(IdstammTest, CalendarLongerThanItsFieldIsReportedNotCut) {
  // STD1 is one character wider than the 3-column calendar field; the 35-character cost centre is
  // five characters wider than its 30 columns.
  Sql("MANDANT1", "UPDATE PERSONALSTAMM SET PSTBSVKAL = 'STD1' WHERE PSTPNRNUM = '1001';"
                  "UPDATE PERSONALSTAMM SET PSTZUOKST = '" + std::string(35, 'K') + "' WHERE PSTPNRNUM = '1002';");
  Connect();
  run.product_version = 5.9;
  // The cost centre is cut to its 30 characters, as every other value.
  EXPECT_EQ(Upd("10000002"), JobResult::kDone);
  EXPECT_EQ(Written(update),
            BadgeRecord("10000002", "1002", "Beispiel", "20230601", "", "", std::string(30, 'K'), ""));
  // Badge 10000001 now fails on reading its calendar. The log holds the first call's two lines,
  // then the filling line, the error and the failed line, and the file keeps only the first call's
  // record.
  EXPECT_EQ(Upd("10000001"), JobResult::kDatabaseError);
  std::vector<std::string> log = Messages();
  ASSERT_EQ(log.size(), 5u);
  EXPECT_EQ(log[3], "Fehler in Fkt. SQLReadKst(Kal)(). RC: -1406");
  EXPECT_EQ(log[4], "Import " + update_path + " fehlgeschlagen.");
  EXPECT_EQ(Written(update),
            BadgeRecord("10000002", "1002", "Beispiel", "20230601", "", "", std::string(30, 'K'), ""));

  env.console.clear();
  EXPECT_EQ(Full(), JobResult::kDatabaseError);
  EXPECT_NE(env.console.find("Fehler in Fkt. SQLReadKstKal(). RC: -1406\n"), std::string::npos);

  // Below 5.9 the full export does not read the calendar, as the version table above shows, so the
  // same data passes.
  run.product_version = 5.4;  // the calendar is not read: no failure
  env.console.clear();
  EXPECT_EQ(Full(), JobResult::kDone);
}

// A holder's PERSONALSTAMM rows: two are a failure, and so is a missing
// table. The selective writer names both lookups in one message.
struct LookupFailure {
  // One failure case: the product version, the SQL that breaks the lookup, the status expected in
  // both messages, and the function name the full export reports at that version.
  double version;
  const char* setup;
  long status;
  const char* full_message;
};

class IdstammLookupFailureTest : public IdstammTest, public ::testing::WithParamInterface<LookupFailure> {};

TEST_P(IdstammLookupFailureTest, FailsBothEntryPointsWithTheirMessages) {
  const LookupFailure& c = GetParam();
  Sql("MANDANT1", c.setup);
  Connect();
  run.product_version = c.version;
  // The selective writer reports SQLReadKst(Kal) at either version; its run ends with the failed
  // line and a closed file, with nothing written for the badge.
  EXPECT_EQ(Upd("10000001"), JobResult::kDatabaseError);
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "Importdatei: " + update_path + " fuellen  Ausweisnummer: 10000001",
                            "Fehler in Fkt. SQLReadKst(Kal)(). RC: " + std::to_string(c.status),
                            "Import " + update_path + " fehlgeschlagen.",
                        }));
  EXPECT_EQ(Written(update), "");
  EXPECT_FALSE(run.files.IsOpen());

  env.console.clear();
  EXPECT_EQ(Full(), JobResult::kDatabaseError);
  std::vector<std::string> log = Messages();
  // The full export's log may hold more lines before the failure, so only its last two are
  // checked: the error with the version's function name, then the failed line naming the full
  // file.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[log.size() - 2],
            std::string("Fehler in Fkt. ") + c.full_message + "(). RC: " + std::to_string(c.status));
  EXPECT_EQ(log.back(), "Import " + full.string() + " fehlgeschlagen.");
}

// Each failure is tried at 5.9, where the full export names SQLReadKstKal, and at 5.4, where it
// names SQLReadKst. The failure is either a second PERSONALSTAMM row for person 1001 or the
// dropped table.
INSTANTIATE_TEST_SUITE_P(
    Cases, IdstammLookupFailureTest,
    ::testing::Values(
        LookupFailure{5.9, "INSERT INTO PERSONALSTAMM VALUES ('1001', 'K101', 'STD');", -2112, "SQLReadKstKal"},
        LookupFailure{5.4, "INSERT INTO PERSONALSTAMM VALUES ('1001', 'K101', 'STD');", -2112, "SQLReadKst"},
        LookupFailure{5.9, "DROP TABLE PERSONALSTAMM;", -942, "SQLReadKstKal"},
        LookupFailure{5.4, "DROP TABLE PERSONALSTAMM;", -942, "SQLReadKst"}));

// A missing PERSONALSTAMM row is no failure: fields 23 and 24 stay blank at both versions, and the
// second call appends an identical record.
TEST_F(IdstammTest, HolderWithoutPersonalstammRowGetsBlanks) {
  Sql("MANDANT1", "DELETE FROM PERSONALSTAMM WHERE PSTPNRNUM = '1001';");
  Connect();
  run.product_version = 5.9;
  EXPECT_EQ(Upd("10000001"), JobResult::kDone);
  EXPECT_EQ(Written(update), BadgeRecord("10000001", "1001", "Muster", "20200101", "", "2", "", ""));
  run.product_version = 5.4;
  EXPECT_EQ(Upd("10000001"), JobResult::kDone);
  EXPECT_EQ(Written(update), BadgeRecord("10000001", "1001", "Muster", "20200101", "", "2", "", "") +
                                 BadgeRecord("10000001", "1001", "Muster", "20200101", "", "2", "", ""));
}

TEST_F(IdstammTest, SelectiveCursorNotOpenedClosesTheFileWithoutClosingMessage) {
  // Schemas whose cursor cannot open: -942 for the missing table and for the missing schema, and
  // -903 for a name that is no identifier, which never goes into the statement text.
  struct Case {
    const char* schema;
    long status;
  } cases[] = {{"MANDANT9", -942},   // a schema without the holder table
               {"MANDANT8", -942},   // a schema that does not exist
               {"BAD-NAME", -903}};  // no identifier: never put into the text
  // MANDANT9 exists but has no badge table.
  Schemas().Build("MANDANT9", "CREATE TABLE X (A TEXT);");
  Connect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.schema);
    env.console.clear();
    selective.first_write.idstamm = true;
    // MakeCurrent is called directly rather than through Upd, so that the schema set next replaces
    // MANDANT1 for this call instead of being overwritten.
    MakeCurrent("MANDANT1", "00001", "1");
    run.schema.Assign(c.schema);
    EXPECT_EQ(Fill_IDSTAMM_Upd(run, selective, "10000001"), JobResult::kDatabaseError);
    // No closing line follows the open error, unlike the fetch and lookup failures. The file was
    // opened, so the flag is cleared and the file is closed and left empty.
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "Importdatei: " + update_path + " fuellen  Ausweisnummer: 10000001",
                              "Fehler in Fkt. SQLOpenIDS_Sel(). RC: " + std::to_string(c.status),
                          }));
    EXPECT_FALSE(run.files.IsOpen());
    EXPECT_FALSE(selective.first_write.idstamm);
    EXPECT_EQ(Written(update), "");
  }
}

TEST_F(IdstammTest, SelectiveFetchErrorEndsWithTheFailureMessage) {
  // The change time 'kaputt' is text where the fetch expects a day number, so the fetch fails;
  // only the status's leading minus is checked.
  Sql("VLSYSTEM", BadgeSql("B9", "1001", "2020-01-01", "NULL", "'kaputt'"));
  Connect();
  run.product_version = 5.9;
  EXPECT_EQ(Upd("B9"), JobResult::kDatabaseError);
  std::vector<std::string> log = Messages();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[1].rfind("Fehler in Fkt. SQLFetchIDS_Sel(). RC: -", 0), 0u) << log[1];
  EXPECT_EQ(log[2], "Import " + update_path + " fehlgeschlagen.");
  EXPECT_FALSE(run.files.IsOpen());
}

TEST_F(IdstammTest, SelectiveBadgeNumberIsBoundNotPastedIntoTheText) {
  Connect();
  run.product_version = 5.9;
  // The quotes in this badge number are compared as part of the value, so no badge matches and the
  // replaced file stays empty rather than receiving every badge.
  EXPECT_EQ(Upd("x' or '1'='1"), JobResult::kDone);
  EXPECT_EQ(Written(update), "");
}

}  // namespace
