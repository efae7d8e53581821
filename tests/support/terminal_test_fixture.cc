// TerminalTest (see terminal_test_fixture.h).
#include "terminal_test_fixture.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "db/sql_runtime.h"
#include "file_contents.h"
#include "log_messages.h"
#include "runctl/run_log.h"
#include "runctl/run_state.h"
#include "sql_script.h"
#include "staged_files_for_test.h"

namespace fs = std::filesystem;

namespace terminal_test {
namespace {

// The database every test copies, built once and removed at exit.
struct TemplateDatabase {
  ~TemplateDatabase() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
  fs::path path;
} g_template_db;
fs::path& g_template = g_template_db.path;

fs::path UniqueDir(const std::string& prefix) {
  std::random_device random;
  for (;;) {
    fs::path p = fs::temp_directory_path() / (prefix + std::to_string(random()));
    if (fs::create_directory(p)) return p;
  }
}

}  // namespace

void TerminalTest::SetUpTestSuite() {
  if (!g_template.empty()) return;
  g_template = UniqueDir("sstrxk_terminal_db_");
  std::string error;
  ASSERT_TRUE(BuildSampleDatabase(SSTRXK_SAMPLE_DIR, g_template, &error)) << error;
  ASSERT_TRUE(RunSqlScript(g_template / "VLSYSTEM.db", std::string(kPlanData) + kSelectiveData, &error)) << error;
}

void TerminalTest::TearDownTestSuite() {}

void TerminalTest::SetUp() {
  ASSERT_FALSE(g_template.empty());
  root = UniqueDir("sstrxk_terminal_");
  fs::copy(g_template, root / "db");
  out = root / "transfer";
  fs::create_directories(out);
  ResetRunState();
  run.output_path.Assign(out.string());
  SetLogFileNames((root / "sstrxk.log").string(), (root / "sstrxk.old").string());
  ConnectThroughFaults((root / "db").string(), &backend);
  ASSERT_EQ(sql::Connect("test/test@fault"), sql::kOk);
}

void TerminalTest::TearDown() {
  sql::SetConnectorForTesting(nullptr);
  sql::Connect("none/none@none");  // fails, dropping the session and its files
  ResetRunState();
  std::error_code ec;
  fs::remove_all(root, ec);
}

void TerminalTest::Sql(const std::string& schema, const std::string& sql) {
  std::string error;
  ASSERT_TRUE(RunSqlScript(root / "db" / (schema + ".db"), sql, &error)) << error;
}

std::string TerminalTest::File(const fs::path& path) { return ReadWholeFile(path); }

std::string TerminalTest::Written(const fs::path& path) { return WrittenFile(path); }

std::vector<std::string> TerminalTest::Log() const {
  return LogMessagesOf(File(root / "sstrxk.log"));
}

std::vector<std::string> TerminalTest::UpdFiles() const {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(out)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void TerminalTest::ExpectFailures(const FailureTarget& target, const std::vector<FailureCase>& cases) {
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetRunState();
    ExportRun case_run;  // a fresh run for each case
    selective = SelectiveRun();
    SetLogFileNames((root / "sstrxk.log").string(), (root / "sstrxk.old").string());
    fs::remove(root / "sstrxk.log");
    backend->faults = {c.fault};
    if (c.selective) {
      case_run.output_path.Assign(out.string());
      EXPECT_EQ(target.selective(case_run, selective, target.argument), c.result);
      EXPECT_EQ(Written(Upd(target.upd)), c.file);
      if (target.list) {
        EXPECT_EQ(target.list(), c.list);
      }
    } else {
      case_run.output_path.Assign(target.full_file.string());
      EXPECT_EQ(target.full(case_run), c.result);
      EXPECT_EQ(Written(target.full_file), c.file);
      // A failed job's records are never under the final name.
      if (c.result != JobResult::kDone) {
        EXPECT_FALSE(fs::exists(target.full_file));
      }
    }
    std::vector<std::string> log = Log();
    ASSERT_GE(log.size(), c.last_log.size());
    EXPECT_EQ(std::vector<std::string>(log.end() - static_cast<long>(c.last_log.size()), log.end()), c.last_log);
    EXPECT_FALSE(case_run.files.IsOpen());
  }

  ResetRunState();
  ExportRun missing_run;
  selective = SelectiveRun();
  SetLogFileNames((root / "sstrxk.log").string(), (root / "sstrxk.old").string());
  missing_run.output_path.Assign((root / "missing").string());
  EXPECT_EQ(target.selective(missing_run, selective, target.missing_argument), JobResult::kFileNotOpened);
  std::vector<std::string> opened = Log();
  ASSERT_GE(opened.size(), 2u);
  EXPECT_EQ(opened[opened.size() - 2],
            "Oeffnen der Datei " + (root / "missing").string() + "//" + target.upd + " fehlgeschlagen");
  EXPECT_EQ(opened.back(), "Grund: Verzeichnis " + (root / "missing").lexically_normal().string() + " nicht vorhanden");
  EXPECT_TRUE(selective.first_write.*target.first_write);
}

}  // namespace terminal_test
