// ExportTestDb (see export_test_db.h).
#include "export_test_db.h"

#include <algorithm>
#include <sstream>

#include "db/sql_runtime.h"
#include "file_contents.h"
#include "log_messages.h"
#include "runctl/run_log.h"
#include "runctl/run_state.h"
#include "sql_script.h"
#include "staged_files_for_test.h"
#include "terminal_test_data.h"

namespace fs = std::filesystem;

namespace {

// The terminal exports' database, built once per process: every test that
// uses it gets a copy of its files, which costs far less than building it.
struct TerminalDatabase {
  TerminalDatabase()
      : built(BuildSampleDatabase(SSTRXK_SAMPLE_DIR, schemas.path(), &error) &&
              RunSqlScript(schemas.file("VLSYSTEM"),
                           std::string(terminal_test::kPlanData) + terminal_test::kSelectiveData, &error)) {}

  embedded::SchemaDirectory schemas;
  std::string error;
  bool built;
};

const TerminalDatabase& PrebuiltTerminalDatabase() {
  static const TerminalDatabase database;
  return database;
}

// The sample's table definitions for `schema`.
std::string SampleTables(const std::string& schema) {
  return SampleDdl(schema == "VLSYSTEM" ? "system.sql" : "client.sql");
}

}  // namespace

ExportTestDb::ExportTestDb(Start start) : start_(start), today_(terminal_test::kFixedDate) {}

void ExportTestDb::SetUp() {
  fs::create_directories(out);
  ResetRun();
  run.output_path.Assign(out.string());
  if (start_ == Start::kTerminalDatabase) {
    ASSERT_NO_FATAL_FAILURE(CopyTerminalDatabase());
    ConnectThroughFaults();
  }
}

void ExportTestDb::TearDown() {
  sql::SetDiagnosticHandler(nullptr);
  Disconnect();
  ResetRunState();
}

void ExportTestDb::ShowMessagesWithDriverNotes() {
  SetDebugFlag(true);
  sql::SetDiagnosticHandler(
      [](long status, std::string_view message) { SetDatabaseNote(status, std::string(message).c_str()); });
}

void ExportTestDb::Sql(const std::string& schema, const std::string& script) {
  std::string tables;
  if (!fs::exists(schemas_->file(schema))) {
    tables = SampleTables(schema);
    ASSERT_FALSE(tables.empty()) << "no sample tables for " << schema;
  }
  schemas_->Build(schema, tables + script);
}

void ExportTestDb::CopyTerminalDatabase() {
  const TerminalDatabase& prebuilt = PrebuiltTerminalDatabase();
  ASSERT_TRUE(prebuilt.built) << prebuilt.error;
  schemas_->CopyFrom(prebuilt.schemas);
}

void ExportTestDb::StartEmptyDatabase() {
  Disconnect();
  schemas_.emplace();
}

void ExportTestDb::Connect() { ASSERT_EQ(sql::Connect("u/p@sqlite:" + schemas_->path()), sql::kOk); }

void ExportTestDb::ConnectThroughFaults() {
  terminal_test::ConnectThroughFaults(schemas_->path(), &backend);
  ASSERT_EQ(sql::Connect("test/test@fault"), sql::kOk);
}

void ExportTestDb::Disconnect() {
  sql::SetConnectorForTesting(nullptr);
  sql::Connect("");  // no alias: fails, dropping the session and its schema files
}

void ExportTestDb::OneClientWriting(const std::string& file) {
  Sql("MANDANT1", "");
  Sql("VLSYSTEM",
      "INSERT INTO VLS112MND (MNDLIZ, MNDNUM, MNDKON, MNDSCH, MNDSTO) VALUES "
      "('00001', '1', 0, 'MANDANT1', '10001');");
  run.output_path.Assign((dir / file).string());
}

void ExportTestDb::MakeCurrent(const std::string& schema, const std::string& licence,
                               const std::string& number) {
  ASSERT_EQ(sql::Execute("ALTER SESSION SET CURRENT_SCHEMA=" + schema), sql::kOk);
  run.schema.Assign(schema);
  run.client = ClientRow();
  run.client.schema.Assign(schema);
  run.client.licence.Assign(licence);
  run.client.number.Assign(number);
}

void ExportTestDb::ResetRun() {
  ResetRunState();
  SetLogFileNames((dir / "sstrxk.log").string(), (dir / "sstrxk.old").string());
}

std::string ExportTestDb::Written(const fs::path& path) { return WrittenFile(path); }

std::vector<std::string> ExportTestDb::UpdFiles() const {
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(out))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> ExportTestDb::Messages() const {
  std::vector<std::string> lines;
  std::istringstream console(env.console);
  for (std::string line; std::getline(console, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> ExportTestDb::Log() const {
  return LogMessagesOf(ReadWholeFile(dir / "sstrxk.log"));
}
