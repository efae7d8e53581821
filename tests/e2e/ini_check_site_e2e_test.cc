// sstrxk-ini check's site probe on the sample database with one thing
// changed: a column a statement names, a table whose absence the exports go
// on without, a column the exports read only from a later product version,
// a client whose schema does not exist. Each shows as a line that names the
// statement or client, the schema and the status with the database's words;
// only what would fail an export fails the check.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ini_check_e2e.h"
#include "install_tree.h"
#include "sql_script.h"

namespace {

struct SiteCase {
  const char* what;
  std::vector<std::pair<const char*, const char*>> changes;  // schema, SQL
  int exit_code;
  std::vector<std::string> lines;
};

constexpr char kWithoutDepartment[] =
    "DROP TABLE VLS311ZUO; CREATE TABLE VLS311ZUO (ZUOPNR TEXT, ZUOGVO DATE, ZUOGBI DATE);";
constexpr char kWithoutCalendar[] =
    "DROP TABLE PERSONALSTAMM; CREATE TABLE PERSONALSTAMM (PSTPNRNUM TEXT, PSTZUOKST TEXT);";
constexpr char kVersion540[] = "UPDATE VLS110LIZ SET LIZVER = '05.40' WHERE LIZVER = '05.90';";

std::vector<SiteCase> SiteCases() {
  const int all = StatementDescriptions(2);
  const std::string one_failed = "statements: FAILED, 1 of " + std::to_string(all) + " failed\n";
  // A lookup the badge file runs batched misses with its batched
  // statements, the full export's and the selective writer's.
  const std::string three_failed = "statements: FAILED, 3 of " + std::to_string(all) + " failed\n";
  const std::string one_missing =
      "statements: OK, " + std::to_string(all - 1) + " described, 1 missing that the exports go on without\n";
  const std::string three_missing =
      "statements: OK, " + std::to_string(all - 3) + " described, 3 missing that the exports go on without\n";
  return {
      {"a column of the status file's statement",
       {{"MANDANT2", kWithoutDepartment}},
       1,
       {"statements: kMst in MANDANT2 FAILED, status -904\n  no such column: ZuoAbt\n", one_failed,
        "result: FAILED\n"}},
      {"the calendar column at product version 5.90",
       {{"MANDANT1", kWithoutCalendar}},
       1,
       {"statements: kReadKstKal in MANDANT1 FAILED, status -904\n  no such column: PstBsvKal\n",
        "statements: kReadKstKalClient in MANDANT1 FAILED, status -904\n  no such column: PstBsvKal\n",
        "statements: kReadKstKalQueued in MANDANT1 FAILED, status -904\n  no such column: PstBsvKal\n",
        three_failed}},
      {"the calendar column below product version 5.90, where the badge file does not read it",
       {{"MANDANT1", kWithoutCalendar}, {"VLSYSTEM", kVersion540}},
       0,
       {"product version: 5.40\n",
        "statements: kReadKstKal in MANDANT1 missing, not read below product version 5.90 (this database: "
        "5.40)\n  no such column: PstBsvKal\n",
        "statements: kReadKstKalQueued in MANDANT1 missing, not read below product version 5.90 (this "
        "database: 5.40)\n  no such column: PstBsvKal\n",
        three_missing, "result: all steps passed\n"}},
      {"the dictionary, whose texts the holiday file does without",
       {{"MANDANT1", "DROP TABLE VLS122DI2;"}},
       0,
       {"statements: kDi2Txt in MANDANT1 missing, the export goes on without it (holidays keep their day "
        "type's text)\n  no such table: MANDANT1.VLS122DI2\n",
        one_missing, "result: all steps passed\n"}},
      {"the BSVMAP table, which the badge file does without",
       {{"MANDANT2", "DROP TABLE VLS310BSV;"}},
       0,
       {"statements: kBsvMap in MANDANT2 missing, the export goes on without it (field 22 of IDSTAMM stays "
        "empty)\n  ",
        "statements: kBsvMapClient in MANDANT2 missing, the export goes on without it (field 22 of IDSTAMM "
        "stays empty)\n  ",
        "statements: kBsvMapQueued in MANDANT2 missing, the export goes on without it (field 22 of IDSTAMM "
        "stays empty)\n  ",
        three_missing}},
      {"a client whose schema does not exist",
       {{"VLSYSTEM", "UPDATE VLS112MND SET MNDKON = 0 WHERE MNDSCH = 'MANDANT3';"}},
       1,
       {"clients: client 3 (MANDANT3) FAILED, status -1435\n  ",
        "clients: FAILED, 1 of 3 client schemas cannot be switched to\n",
        "statements: OK, " + std::to_string(all) + " described\n", "result: FAILED\n"}},
  };
}

TEST_F(IniCheckTest, SiteProbeNamesWhatTheExportsWouldMiss) {
  tree_.WriteStandardConfig();
  for (const SiteCase& c : SiteCases()) {
    SCOPED_TRACE(c.what);
    std::string error;
    ASSERT_TRUE(BuildSampleDatabase(SSTRXK_SAMPLE_DIR, tree_.db(), &error)) << error;
    for (const auto& [schema, sql] : c.changes) tree_.RunSql(schema, sql);
    ProcessResult r = Check();
    EXPECT_EQ(r.exit_code, c.exit_code) << r.out;
    ExpectLines(r.out, c.lines);
  }
}

}  // namespace
