// What the selective export remembers within an attempt (SelectiveMemo,
// and the badges' holder tables that go with it): with it, a queue that
// repeats clients, classes and control areas leaves the files and the run
// log that the statement-per-row path (the memo off) leaves, also when a
// statement fails part-way, with fewer statements; past its cap it falls
// back to the statements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "export/20p/20p.h"
#include "export/idn/idn.h"
#include "export/sel/sel.h"
#include "export_test_db.h"
#include "terminal_test_data.h"

namespace terminal_test {
namespace {

namespace fs = std::filesystem;

// Badges 10000001 (client 1: C3, C5), 20000001 (client 2: C2) and 10000002
// (client 1: C5, C2), in an order that returns to each client, class and
// control area.
constexpr char kRepeatingQueue[] = R"sql(
INSERT INTO VLS301BKL VALUES
  ('10000002', 'C5', '00001', '1', '1', unixepoch('2024-01-01')/86400.0, NULL),
  ('10000002', 'C2', '00001', '1', '0', unixepoch('2024-01-01')/86400.0, NULL);
INSERT INTO VLSASWDNL (DNLKEY, DNLLFD, DNLMND, DNLLIZ, DNLASW) VALUES
  ('REPEATING00001', 1, '1', '00001', '10000001'),
  ('REPEATING00001', 2, '1', '00001', '10000002'),
  ('REPEATING00001', 3, '2', '00001', '20000001'),
  ('REPEATING00001', 4, '1', '00001', '10000001'),
  ('REPEATING00001', 5, '1', '00001', '10000002'),
  ('REPEATING00001', 6, '2', '00001', '20000001');
)sql";
constexpr char kKey[] = "REPEATING00001";

// What one attempt left: its result, the run log, every file in the output
// directory with its bytes, and the statements it ran.
struct Attempt {
  JobResult result = JobResult::kDone;
  std::vector<std::string> log;
  std::vector<std::string> console;  // the debug mode's messages and driver notes
  std::vector<std::string> files;
  std::vector<std::string> contents;
  std::size_t executions = 0;  // opens, single-row selects and schema switches
  std::size_t schema_lookups = 0;
  std::size_t class_cursors = 0;
  std::size_t zone_reads = 0;      // reads of a time zone's hours
  std::size_t distinct_zones = 0;  // of those
  std::size_t switches = 0;
  std::size_t memo_entries = 0;
  std::size_t bsvmap_asked = 0;  // single-row lookups of the badges' holders
  std::size_t kst_asked = 0;
  std::size_t badge_writes = 0;  // badge cursors opened
};

class SelectiveMemoTest : public ExportTestDb {
 protected:
  SelectiveMemoTest() : ExportTestDb(Start::kTerminalDatabase) {}
  void SetUp() override {
    ExportTestDb::SetUp();
    Sql("VLSYSTEM", kRepeatingQueue);
  }

  // One attempt with the memo capped at `limit` entries (0: off).
  Attempt Run(std::size_t limit, const char* key = kKey) {
    fs::remove_all(out);
    fs::create_directories(out);
    fs::remove(dir / "sstrxk.log");
    backend->opened.clear();
    backend->executed.clear();
    env.console.clear();
    SelectiveRun fresh;
    fresh.memo.limit = limit;
    Attempt a;
    a.result = Fill_Selektiv(run, fresh, key);
    a.log = Log();
    a.console = Messages();
    a.files = UpdFiles();
    for (const std::string& name : a.files) a.contents.push_back(ReadWholeFile(out / name));
    a.executions = backend->opened.size() + backend->executed.size();
    a.schema_lookups = Opens(stmt::kGetSchema);
    a.class_cursors = Opens(stmt::kZKOzurBKL);
    std::set<std::string> zones;
    for (const auto& [text, binds] : backend->opened) {
      if (text != stmt::kS20PUhrZeit) continue;
      ++a.zone_reads;
      zones.insert(binds.at(0));
    }
    a.distinct_zones = zones.size();
    a.switches = backend->executed.size();
    a.bsvmap_asked = Opens(stmt::kBsvMap);
    a.kst_asked = Opens(stmt::kReadKst) + Opens(stmt::kReadKstKal);
    const std::string_view badge_cursor(stmt::kIDS_Sel, std::string_view(stmt::kIDS_Sel).find("%s"));
    a.badge_writes = static_cast<std::size_t>(
        std::count_if(backend->opened.begin(), backend->opened.end(),
                      [&](const auto& o) { return o.first.starts_with(badge_cursor); }));
    a.memo_entries = fresh.memo.entries();
    return a;
  }

  std::size_t Opens(const char* text) const {
    return static_cast<std::size_t>(std::count_if(backend->opened.begin(), backend->opened.end(),
                                                  [text](const auto& o) { return o.first == text; }));
  }

  static void ExpectSameOutput(const Attempt& with, const Attempt& without) {
    EXPECT_EQ(with.result, without.result);
    EXPECT_EQ(with.log, without.log);
    EXPECT_EQ(with.console, without.console);
    EXPECT_EQ(with.files, without.files);
    EXPECT_EQ(with.contents, without.contents);
  }
};

TEST_F(SelectiveMemoTest, RepeatedClientsAndClassesWriteWhatEveryRowsStatementsWrite) {
  const Attempt without = Run(0);
  const Attempt with = Run(SelectiveMemo::kMaxEntries);
  ASSERT_EQ(without.result, JobResult::kDone);
  EXPECT_EQ(without.log.back(), "Selektiver Import fertig.");
  EXPECT_EQ(without.files.size(), 5u);
  ExpectSameOutput(with, without);
  // Without the memo every row looks up and switches, and reads its classes'
  // areas: 2 + 2 + 1 classes, twice.
  EXPECT_EQ(without.schema_lookups, 6u);
  EXPECT_EQ(without.switches, 6u);
  EXPECT_EQ(without.class_cursors, 10u);
  // With it, each client is looked up once and switched to when the queue
  // comes to it (1, 2, 1, 2), each class (C3, C5, C2) read once.
  EXPECT_EQ(with.schema_lookups, 2u);
  EXPECT_EQ(with.switches, 4u);
  EXPECT_EQ(with.class_cursors, 3u);
  // Each time zone's hours are read once for all areas that use it; without
  // the memo once per area.
  EXPECT_EQ(with.zone_reads, with.distinct_zones);
  EXPECT_GT(without.zone_reads, with.zone_reads);
  // The six badges' BSVMAP and cost-centre lookups come from two tables
  // per client.
  EXPECT_EQ(with.executions,
            without.executions - 4 - 2 - 7 - (without.zone_reads - with.zone_reads) - (6 * 2 - 2 * 2));
  EXPECT_EQ(run.schema.str(), "MANDANT2");  // the last row's client, as without
  EXPECT_EQ(run.client.number.str(), "2");
}

// A statement that fails part-way.
struct PartWayFailure {
  const char* name;
  const char* client2_sql;  // run on MANDANT2 first ("" none)
  Fault fault;              // text "" for none
  const char* message;      // logged by the failure; "" when the export ends without one
};

const PartWayFailure kPartWayFailures[] = {
    {"HolderTableMissingInTheSecondClient",
     "DROP TABLE VLS300PNR;",
     {},
     "Fehler in Fkt. SQLOpenIDS_Sel(). RC: -942"},
    {"CostCentreTableMissingInTheSecondClient",
     "DROP TABLE PERSONALSTAMM;",
     {},
     "Fehler in Fkt. SQLReadKst(Kal)(). RC: -942"},
    {"AreasOfTheSecondBadgesNewClass",
     "",
     {stmt::kZKOzurBKL, "C2", false, 0, -20001},
     "Fehler in SQLFetchZKOzurBKL(). RC: -20001"},
    {"SecondClientNotFound", "", {stmt::kGetSchema, "2", true, -1, 1403}, ""},
};

class SelectiveMemoFailureTest : public SelectiveMemoTest,
                                 public ::testing::WithParamInterface<PartWayFailure> {
 protected:
  // One attempt with the case's fault in place.
  Attempt RunFaulty(std::size_t limit) {
    backend->faults.clear();
    if (!GetParam().fault.text.empty()) AddFault(GetParam().fault);
    return Run(limit);
  }
};

// The same messages at the same point, the same files with the same bytes,
// whether the rows before the failure were answered from the memo or not.
TEST_P(SelectiveMemoFailureTest, LeavesWhatEveryRowsStatementsLeave) {
  const PartWayFailure& c = GetParam();
  if (*c.client2_sql != '\0') Sql("MANDANT2", c.client2_sql);
  const Attempt without = RunFaulty(0);
  const Attempt with = RunFaulty(SelectiveMemo::kMaxEntries);
  ExpectSameOutput(with, without);
  if (*c.message != '\0') {
    EXPECT_EQ(with.result, JobResult::kDatabaseError);
    EXPECT_NE(std::find(with.log.begin(), with.log.end(), c.message), with.log.end());
    EXPECT_EQ(with.log.back(), "Selektiver Import fehlgeschlagen.");
  } else {
    EXPECT_EQ(with.result, JobResult::kDone);
  }
  // The rows before the failure were written (staged, or in place when the
  // export ended without failure), with fewer statements.
  ASSERT_FALSE(with.files.empty());
  EXPECT_EQ(with.files.back().rfind("mgsst41p_upd.imp", 0), 0u);
  EXPECT_LT(with.executions, without.executions);
}

std::string CaseName(const ::testing::TestParamInfo<PartWayFailure>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(PartWay, SelectiveMemoFailureTest, ::testing::ValuesIn(kPartWayFailures), CaseName);

// Past its cap the memo keeps nothing more and the rows run their
// statements: the output stays the same for every cap, the statements
// fewer the more it may keep.
TEST_F(SelectiveMemoTest, PastItsCapTheExportRunsTheStatements) {
  const Attempt without = Run(0);
  const Attempt full = Run(SelectiveMemo::kMaxEntries);
  EXPECT_LT(full.executions, without.executions);
  for (std::size_t limit : {1u, 2u, 3u, 5u, 8u}) {
    SCOPED_TRACE(limit);
    const Attempt capped = Run(limit);
    ExpectSameOutput(capped, without);
    EXPECT_LE(capped.memo_entries, limit);
    EXPECT_LE(capped.executions, without.executions);
    EXPECT_GE(capped.executions, full.executions);
  }
  // Room for two entries: the first client's schema and the first thing
  // after it that takes one entry (the hours of a zone without intervals,
  // which the first badge's areas read before the second client comes); no
  // class's areas (two entries at the least) are kept.
  const Attempt two = Run(2);
  EXPECT_EQ(two.memo_entries, 2u);
  EXPECT_LT(two.schema_lookups, without.schema_lookups);
  EXPECT_EQ(two.class_cursors, without.class_cursors);
}

// The badges' holder lookups (BSVMAP, cost centre and calendar) come from
// tables read once per client for the queued persons. A person the tables
// cannot be certain of runs its single-row lookups, so the files, the badge
// whose lookup fails and the driver's words after its failure line are
// those of the lookups run badge by badge.

// Every badge of both clients, client by client.
constexpr char kHolderQueue[] = R"sql(
INSERT INTO VLSASWDNL (DNLKEY, DNLLFD, DNLMND, DNLLIZ, DNLASW) VALUES
  ('HOLDERS0000001', 1, '1', '00001', '10000001'),
  ('HOLDERS0000001', 2, '1', '00001', '10000002'),
  ('HOLDERS0000001', 3, '1', '00001', '10000003'),
  ('HOLDERS0000001', 4, '2', '00001', '20000001'),
  ('HOLDERS0000001', 5, '2', '00001', '20000002');
)sql";

// `table` of client 1 declared again with `columns`, its rows kept.
std::string RedeclaredKey(const std::string& table, const std::string& columns) {
  return "ALTER TABLE " + table + " RENAME TO OLD_TABLE; CREATE TABLE " + table + " (" + columns +
         "); INSERT INTO " + table + " SELECT * FROM OLD_TABLE; DROP TABLE OLD_TABLE;";
}

struct HolderCase {
  const char* name;
  std::string system_sql;    // run on VLSYSTEM after the queue ("" none)
  std::string client1_sql;   // run on MANDANT1 ("" none)
  std::size_t bsvmap_asked;  // single-row BSVMAP lookups with the tables
  std::size_t kst_asked;     // single-row cost-centre lookups with the tables
  const char* failure;       // the failure line; "" for an export that succeeds
};

// In the sample, 1003 has two current BSVMAP rows and no PERSONALSTAMM row,
// 1002 a NULL BSVMAP value.
std::vector<HolderCase> HolderCases() {
  return {
      {"SampleHolders", "", "", 1, 0, ""},
      // A failure from the tables right after the holder with several
      // BSVMAP rows, whose single-row read runs all the same.
      {"SeveralBsvMapRowsBeforeACalendarTooLong", "",
       "INSERT INTO PERSONALSTAMM VALUES ('1003', 'K300', 'LONG');", 1, 0,
       "Fehler in Fkt. SQLReadKst(Kal)(). RC: -1406"},
      {"SeveralCostCentreRows", "", "INSERT INTO PERSONALSTAMM VALUES ('1002', 'K201', 'S3');", 0, 1,
       "Fehler in Fkt. SQLReadKst(Kal)(). RC: -2112"},
      // Oracle compares a CHAR key with a bound person blank-padded and
      // with a joined text without padding: the client's badges ask their
      // lookups.
      {"CharKeyColumns", "",
       RedeclaredKey("VLS310BSV", "BSVPNR CHAR(8), BSVGVO DATE, BSVGBI DATE, BSVMAP INTEGER") +
           RedeclaredKey("PERSONALSTAMM", "PSTPNRNUM CHAR(8), PSTZUOKST TEXT, PSTBSVKAL TEXT"),
       3, 3, ""},
      {"NumberKeyColumn", "",
       RedeclaredKey("VLS310BSV", "BSVPNR INTEGER, BSVGVO DATE, BSVGBI DATE, BSVMAP INTEGER"), 3, 0, ""},
      // The badge's person arrives without its blank, which the join kept.
      {"PersonWithATrailingBlank", "UPDATE VLS301ASW SET ASWPNR = '1002 ' WHERE ASWNUM = '10000002';",
       "UPDATE VLS300PNR SET PNRNUM = '1002 ' WHERE PNRNUM = '1002';", 2, 1, ""},
  };
}

class SelectiveHoldersTest : public SelectiveMemoTest, public ::testing::WithParamInterface<HolderCase> {};

TEST_P(SelectiveHoldersTest, TablesLeaveWhatTheSingleRowLookupsLeave) {
  const HolderCase& c = GetParam();
  Sql("VLSYSTEM", std::string(kHolderQueue) + c.system_sql);
  if (!c.client1_sql.empty()) Sql("MANDANT1", c.client1_sql);
  ShowMessagesWithDriverNotes();
  run.product_version = 5.9;  // cost centre and calendar
  const Attempt without = Run(0, "HOLDERS0000001");
  const Attempt with = Run(SelectiveMemo::kMaxEntries, "HOLDERS0000001");
  ExpectSameOutput(with, without);
  if (*c.failure == '\0') {
    EXPECT_EQ(with.result, JobResult::kDone);
    ASSERT_EQ(with.files.size(), 5u);
    EXPECT_EQ(std::count(with.contents[1].begin(), with.contents[1].end(), '\n'), 5);  // idstamm_upd.imp
  } else {
    EXPECT_NE(std::find(with.console.begin(), with.console.end(), c.failure), with.console.end());
  }
  EXPECT_EQ(without.bsvmap_asked + without.kst_asked, 2 * without.badge_writes);
  EXPECT_EQ(with.bsvmap_asked, c.bsvmap_asked);
  EXPECT_EQ(with.kst_asked, c.kst_asked);
}

std::string HolderCaseName(const ::testing::TestParamInfo<HolderCase>& param) { return param.param.name; }

INSTANTIATE_TEST_SUITE_P(Holders, SelectiveHoldersTest, ::testing::ValuesIn(HolderCases()), HolderCaseName);

}  // namespace
}  // namespace terminal_test
