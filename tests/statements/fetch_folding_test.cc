// The cursor statuses that the badge, cost-centre and function-code jobs
// fold, over a scripted database.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "db/db_statements.h"
#include "export/common/schema_statement.h"
#include "export/fcd/fcd.h"
#include "export/idn/idn.h"
#include "export/kst/kst.h"
#include "export_test_db.h"
#include "fake_backend.h"
#include "runctl/job_frame.h"
#include "runctl/run_log.h"

namespace fs = std::filesystem;

namespace {

using FetchFoldingTest = ExportTestDb;

// The three jobs over a scripted database whose second fetch reports a
// status: the cost-centre fetch hands every status but 0 and 1403 to the
// job; the badge and function-code fetches fold -1002 into "no more rows".
TEST_F(FetchFoldingTest, OnlyTheCostCentreFetchIsNotFolded) {
  struct Case {
    const char* what;
    JobResult (*job)(ExportRun&);
    const char* text;
    std::vector<sql::Value> row;
    long status;
    JobResult result;
    const char* message;  // nullptr: none
  };
  std::vector<sql::Value> kst_row = {sql::Value::Text("K1"), sql::Value::Text("t"), sql::Value::Text("e"),
                                     sql::Value::Int(1)};
  std::vector<sql::Value> fcd_row = {sql::Value::Int(1), sql::Value::Text("UR"), sql::Value::Text("Urlaub"),
                                     sql::Value::Int(1), sql::Value::Int(7)};
  std::vector<sql::Value> ids_row(20, sql::Value::Text("1"));
  Case cases[] = {
      {"KST -1002", Fill_KST, stmt::kKst, kst_row, -1002, JobResult::kDatabaseError,
       "Fehler in Fkt. SQL_Fetch_Kst(). RC: -1002"},
      {"KST -20001", Fill_KST, stmt::kKst, kst_row, -20001, JobResult::kDatabaseError,
       "Fehler in Fkt. SQL_Fetch_Kst(). RC: -20001"},
      {"FCD -1002", Fill_FCD, stmt::kFcd, fcd_row, -1002, JobResult::kDone, nullptr},
      {"FCD -20001", Fill_FCD, stmt::kFcd, fcd_row, -20001, JobResult::kDatabaseError,
       "Fehler in Fkt. SQLFetchFcd(). RC: -20001"},
      {"IDN -1002", Fill_IDSTAMM, stmt::kIDS, ids_row, -1002, JobResult::kDone, nullptr},
      {"IDN -20001", Fill_IDSTAMM, stmt::kIDS, ids_row, -20001, JobResult::kDatabaseError,
       "Fehler in Fkt. SQLFetchIDS(). RC: -20001"},
  };
  const fs::path path = dir / "fetch_folding.imp";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ResetRun();
    env.console.clear();
    ExportRun case_run;  // a fresh run for each case
    SetDebugFlag(true);
    case_run.output_path.Assign(path.string());
    std::string text;
    ASSERT_EQ(BuildSchemaStatement(c.text, "MANDANT1", text), sql::kOk);
    sql::SetConnectorForTesting([&](const sql::ConnectRequest&,
                                    std::unique_ptr<sql::Backend>& connected) -> long {
      auto fake = std::make_unique<sql::FakeBackend>();
      fake->queries[stmt::kVls112Mnd].rows = {{sql::Value::Text("00001"), sql::Value::Text("1"),
                                               sql::Value::Text("MANDANT1"), sql::Value::Text("10001")}};
      sql::FakeQuery& q = fake->queries[text];
      q.rows = {c.row, c.row};
      q.error_at_row = 1;
      q.error_status = c.status;
      connected = std::move(fake);
      return sql::kOk;
    });
    ASSERT_EQ(sql::Connect("u/p@fake"), sql::kOk);
    EXPECT_EQ(c.job(case_run), c.result);
    std::string file = Written(path);
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 1);  // the first row's record stays
    bool logged =
        c.message != nullptr && env.console.find(std::string(c.message) + "\n") != std::string::npos;
    EXPECT_EQ(logged, c.message != nullptr) << env.console;
    sql::SetConnectorForTesting(nullptr);
    sql::Connect("");
  }
}

}  // namespace
