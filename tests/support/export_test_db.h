// Test support for the export jobs' unit tests: the one fixture they share.
// Each test gets an embedded database of its own (a SchemaDirectory whose
// schemas get the sample's tables on first use, or a copy of the terminal
// exports' database, built once per process), the session connected to it
// directly or through a FaultBackend, the sample's Monday as the database's
// today, a directory for the files the jobs write and for the run log, a
// FakeEnv that collects the console, and the run a job is given.
//
// Its parts are public: the failure tables of the terminal exports
// (terminal_failures_for_test.h) and the tests' own helpers work on it too.
#ifndef SSTRXK_TESTS_SUPPORT_EXPORT_TEST_DB_H_
#define SSTRXK_TESTS_SUPPORT_EXPORT_TEST_DB_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fake_env.h"
#include "fault_backend_for_test.h"
#include "fixed_date_for_test.h"
#include "runctl/export_run.h"
#include "runctl/selective_run.h"
#include "schema_directory_for_test.h"
#include "temp_dir.h"

class ExportTestDb : public ::testing::Test {
 public:
  // The database a test starts on.
  enum class Start {
    // Empty, not connected: its schemas get the sample's tables on first
    // use (Sql), and the test connects when it has filled them (Connect).
    kEmptyDatabase,
    // A copy of the terminal exports' database, the sample database with
    // kPlanData and kSelectiveData (terminal_test_data.h) on top, connected
    // through a FaultBackend (`backend`).
    kTerminalDatabase,
  };

  // Runs `script` on the schema file of `schema`. A schema without a file
  // first gets the sample's tables: sample/ddl/system.sql for VLSYSTEM,
  // client.sql for a client's schema.
  void Sql(const std::string& schema, const std::string& script);
  // The schema files, for a schema made without the sample's tables.
  const embedded::SchemaDirectory& Schemas() const { return *schemas_; }
  // Drops the session and gives the test an empty database.
  void StartEmptyDatabase();

  // Connects the session to the database.
  void Connect();
  // Adds a fault to the FaultBackend of the current session.
  void AddFault(const terminal_test::Fault& fault) { backend->faults.push_back(fault); }

  // One client in the client table, MANDANT1 with the sample's client
  // tables, and the run writing `file` in this test's directory.
  void OneClientWriting(const std::string& file);
  // Makes `schema` the current client, as the client loop or the selective
  // export does before calling a writer.
  void MakeCurrent(const std::string& schema, const std::string& licence, const std::string& number);

  // The debug mode, as a run with "/D" has it: messages go to env.console,
  // with the driver's words after a failure line.
  void ShowMessagesWithDriverNotes();
  // Puts the run state back to a process's start (ResetRunState), with the
  // run log in this test's directory.
  void ResetRun();

  // What a job or writer wrote for the file `path` (staged_files_for_test.h).
  static std::string Written(const std::filesystem::path& path);
  // What the job wrote for the run's output path.
  std::string Out() const { return Written(run.output_path.str()); }
  // An update file in the output directory, as the selective writers name it.
  std::filesystem::path Upd(const std::string& name) const { return out / name; }
  // The files in the output directory, by name.
  std::vector<std::string> UpdFiles() const;
  // The console lines so far (the messages of the debug mode).
  std::vector<std::string> Messages() const;
  // The messages of the run log so far, without time stamps.
  std::vector<std::string> Log() const;

  const ScopedTempDir files{"sstrxk_export_"};
  const std::filesystem::path dir = files.path();  // the test's own directory
  // The run's output directory, as the selective export is given it; a test
  // of a full export names its file.
  const std::filesystem::path out = dir / "transfer";
  FakeEnv env;
  ExportRun run;           // after env: its staged files go through the env
  SelectiveRun selective;  // what the selective writers share in an attempt
  terminal_test::FaultBackend* backend = nullptr;

 protected:
  explicit ExportTestDb(Start start = Start::kEmptyDatabase);
  void SetUp() override;
  void TearDown() override;

 private:
  void CopyTerminalDatabase();
  void ConnectThroughFaults();
  // Drops the session and the connector of ConnectThroughFaults.
  void Disconnect();

  const Start start_;
  embedded::ScopedFixedDate today_;
  std::optional<embedded::SchemaDirectory> schemas_{std::in_place};
};

#endif  // SSTRXK_TESTS_SUPPORT_EXPORT_TEST_DB_H_
