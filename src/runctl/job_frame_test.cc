// The per-client frame over a scripted database: client order, schema
// switches, client lines, failures of the client cursor and of a step.
#include "runctl/job_frame.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "db/db_statements.h"
#include "db/sql_runtime.h"
#include "fake_backend.h"
#include "fake_env.h"
#include "runctl/run_log.h"
#include "runctl/run_state.h"
#include "staged_files_for_test.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> g_visited;  // "schema/licence/number/site" per step
bool g_fail_at_second = false;

bool RecordingStep(ExportRun& run) {
  g_visited.push_back(run.schema.str() + "/" + run.client.licence.str() + "/" + run.client.number.str() +
                      "/" + run.client.site.str());
  WriteRecordLine(run, "record of " + run.client.number.str());
  return !(g_fail_at_second && g_visited.size() == 2);
}

class PerClientFrameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRunState();
    SetDebugFlag(true);
    g_visited.clear();
    g_fail_at_second = false;
    path = fs::temp_directory_path() / ("sstrxk_frame_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    run.output_path.Assign(path.string());
    sql::SetConnectorForTesting([this](const sql::ConnectRequest&, std::unique_ptr<sql::Backend>& out) -> long {
      auto fake = std::make_unique<sql::FakeBackend>();
      fake->queries[stmt::kVls112Mnd] = clients;
      backend = fake.get();
      out = std::move(fake);
      return sql::kOk;
    });
  }
  void TearDown() override {
    sql::SetConnectorForTesting(nullptr);
    fs::remove(path);
    ResetRunState();
  }

  JobResult RunJob() {
    EXPECT_EQ(sql::Connect("u/p@fake"), sql::kOk);
    return RunPerClientJob(run, {kOpenFailed, kFilling, kClientLine, RecordingStep});
  }

  // What the job wrote (staged_files_for_test.h).
  std::string File() const { return WrittenFile(path); }

  static std::vector<sql::Value> Client(const char* lic, const char* num, const char* schema, const char* site) {
    return {sql::Value::Text(lic), sql::Value::Text(num), sql::Value::Text(schema), sql::Value::Text(site)};
  }

  FakeEnv env;
  ExportRun run;  // after env: its staged files go through the env
  fs::path path;
  sql::FakeQuery clients;
  sql::FakeBackend* backend = nullptr;
};

TEST_F(PerClientFrameTest, VisitsClientsInCursorOrderInTheirSchemas) {
  clients.rows = {Client("00001", "2", "MANDANT2", "42381"), Client("00001", "1", "MANDANT1", "10001")};
  EXPECT_EQ(RunJob(), JobResult::kDone);
  EXPECT_EQ(g_visited, (std::vector<std::string>{"MANDANT2/00001/2/42381", "MANDANT1/00001/1/10001"}));
  EXPECT_EQ(backend->executed, (std::vector<std::string>{"ALTER SESSION SET CURRENT_SCHEMA=MANDANT2",
                                                         "ALTER SESSION SET CURRENT_SCHEMA=MANDANT1"}));
  EXPECT_EQ(File(), "record of 2\r\nrecord of 1\r\n");
  EXPECT_EQ(env.console, "Importdatei : " + path.string() + " fuellen...\n" +
                             "Schema:MANDANT2 Lizenz:00001 Mandant:2\n" +
                             "Schema:MANDANT1 Lizenz:00001 Mandant:1\n" + "Import " + path.string() + " fertig.\n");
}

TEST_F(PerClientFrameTest, NoClientsGivesAnEmptyFile) {
  EXPECT_EQ(RunJob(), JobResult::kDone);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(File(), "");
}

TEST_F(PerClientFrameTest, ClientCursorNotOpenedEndsAtOnce) {
  clients.open_status = sql::kTableNotFound;
  EXPECT_EQ(RunJob(), JobResult::kDatabaseError);
  EXPECT_EQ(env.console, "Importdatei : " + path.string() + " fuellen...\n" +
                             "Fehler in Fkt. SQLOpenVls112Mnd(). RC: -942\n");
  EXPECT_EQ(File(), "");
}

TEST_F(PerClientFrameTest, FailingStepEndsTheClientLoop) {
  clients.rows = {Client("1", "1", "A", ""), Client("1", "2", "B", ""), Client("1", "3", "C", "")};
  g_fail_at_second = true;
  EXPECT_EQ(RunJob(), JobResult::kDatabaseError);
  EXPECT_EQ(g_visited.size(), 2u);
  EXPECT_EQ(File(), "record of 1\r\nrecord of 2\r\n");
  EXPECT_NE(env.console.find("Import " + path.string() + " fehlgeschlagen.\n"), std::string::npos);
}

TEST_F(PerClientFrameTest, ClientFetchErrorEndsTheJobWithTheEarlierClientsStaged) {
  clients.rows = {Client("1", "1", "A", ""), Client("1", "2", "B", "")};
  clients.error_at_row = 1;
  clients.error_status = -20001;
  EXPECT_EQ(RunJob(), JobResult::kDatabaseError);
  EXPECT_EQ(File(), "record of 1\r\n");
  EXPECT_NE(env.console.find("Fehler in Fkt. SQLFetchVls112Mnd(). RC: -20001\n"), std::string::npos);
}

TEST_F(PerClientFrameTest, FailedSchemaSwitchFailsTheJob) {
  // Without the switch the unqualified lookups of the step would read the
  // previous client's rows: the job stops at that client.
  struct Case {
    const char* schema;
    long status;
  } cases[] = {{"B", sql::kUnknownSchema}, {"B B", sql::kInvalidName}, {"", sql::kInvalidName}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.schema);
    env.console.clear();
    g_visited.clear();
    clients.rows = {Client("1", "1", "A", ""), Client("1", "2", c.schema, ""), Client("1", "3", "C", "")};
    EXPECT_EQ(sql::Connect("u/p@fake"), sql::kOk);
    backend->execute_statuses["ALTER SESSION SET CURRENT_SCHEMA=B"] = sql::kUnknownSchema;
    EXPECT_EQ(RunPerClientJob(run, {kOpenFailed, kFilling, kClientLine, RecordingStep}),
              JobResult::kDatabaseError);
    EXPECT_EQ(g_visited, std::vector<std::string>{"A/1/1/"});
    EXPECT_NE(env.console.find("Schema:" + std::string(c.schema) + " Lizenz:1 Mandant:2\nFehler in Fkt. dbSetSchema(). RC: " +
                               std::to_string(c.status) + "\nImport " + path.string() + " fehlgeschlagen.\n"),
              std::string::npos)
        << env.console;
  }
}

TEST_F(PerClientFrameTest, ClientValuesTooLongForTheirFieldsAreAnErrorNotCut) {
  struct Case {
    std::vector<sql::Value> row;
  } cases[] = {{Client("123456", "1", "A", "")},
               {Client("1", "123456", "A", "")},
               {Client("1", "1", "ABCDEFGHIJKLMNOPQRSTU", "")},
               {Client("1", "1", "A", "423810")}};
  for (const Case& c : cases) {
    env.console.clear();
    g_visited.clear();
    clients.rows = {c.row};
    EXPECT_EQ(RunJob(), JobResult::kDatabaseError);
    EXPECT_TRUE(g_visited.empty());
    EXPECT_NE(env.console.find("Fehler in Fkt. SQLFetchVls112Mnd(). RC: -1406\n"), std::string::npos);
  }
  clients.rows = {Client("12345", "12345", "ABCDEFGHIJKLMNOPQRST", "42381")};
  EXPECT_EQ(RunJob(), JobResult::kDone);
  EXPECT_EQ(g_visited, std::vector<std::string>{"ABCDEFGHIJKLMNOPQRST/12345/12345/42381"});
}

}  // namespace

namespace {

TEST(OutputFiles, ADirectoryOfThatNameIsNeitherRemovedNorWrittenTo) {
  ResetRunState();
  FakeEnv env;
  ExportRun run;
  SetDebugFlag(true);
  fs::path dir = fs::temp_directory_path() / "sstrxk_frame_dir_as_output";
  fs::create_directories(dir);
  run.output_path.Assign(dir.string());
  EXPECT_FALSE(OpenOutputFile(run));
  bool first_write = true;
  EXPECT_FALSE(OpenSelectiveFile(run, dir.string().c_str(), first_write, kOpenFailed));
  EXPECT_TRUE(first_write);
  EXPECT_TRUE(fs::is_directory(dir));
  const std::string why = "Grund: unter dem Namen steht ein Verzeichnis oder eine nicht loeschbare Datei\n";
  EXPECT_EQ(env.console, "Oeffnen der Datei " + dir.string() + " fehlgeschlagen\n" + why + "Oeffnen der Datei " +
                             dir.string() + " fehlgeschlagen\n" + why);
  fs::remove(dir);
  ResetRunState();
}

}  // namespace

namespace {

#define SCRIPTED_FIELDS(FIELD, FIELD_HOLDING) \
  FIELD(value, 4, "the scripted value")      \
  FIELD(mark, 1, "set by the completion")

struct ScriptedRow {
  SSTRXK_RECORD_FIELDS(SCRIPTED_FIELDS)
};

// A cursor of scripted statuses: 0 delivers "v<n>", anything else is the
// fetch's status. Records what it saw and what was written.
std::vector<long> g_statuses;
std::size_t g_next = 0;
std::vector<std::string> g_events;

long ScriptedOpen(const ExportRun&, sql::Cursor&, const char*) {
  g_events.push_back("open");
  return 0;
}
long ScriptedFetch(sql::Cursor&, ScriptedRow& row) {
  g_events.push_back("fetch into '" + row.value.str() + row.mark.str() + "'");
  long status = g_statuses.at(g_next++);
  if (status == 0) row.value.Assign("v" + std::to_string(g_next));
  return status;
}
long ScriptedClose(sql::Cursor&) {
  g_events.push_back("close");
  return 0;
}
void ScriptedComplete(const ExportRun&, ScriptedRow& row) { row.mark.Assign("*"); }
void ScriptedWrite(ExportRun&, const ScriptedRow& row) {
  g_events.push_back("write " + row.value.str() + row.mark.str());
}

constexpr RecordCursor<ScriptedRow> kScripted{ScriptedOpen,  "ScriptedOpen",   ScriptedFetch, "ScriptedFetch",
                                              ScriptedClose, ScriptedComplete, ScriptedWrite};
long ScriptedOpenFor(const ExportRun&, sql::Cursor&, const char* key) {
  g_events.push_back(std::string("open for ") + key);
  return 0;
}

// A selective writer's cursor, opened for the badge or control area it was
// called for.
constexpr RecordCursor<ScriptedRow> kKeyed{ScriptedOpenFor, "ScriptedOpen", ScriptedFetch, "ScriptedFetch",
                                           ScriptedClose,   nullptr,        ScriptedWrite};

TEST(RecordSteps, AKeyedCursorIsOpenedForTheKeyItWasCalledFor) {
  g_events.clear();
  ExportRun run;
  sql::Cursor cursor;
  EXPECT_EQ(RecordSteps<kKeyed>::kSteps.open(run, cursor, "KB01"), 0);
  EXPECT_EQ(RecordSteps<kKeyed>::kSteps.open(run, cursor, "1234567890123"), 0);
  EXPECT_EQ(g_events, (std::vector<std::string>{"open for KB01", "open for 1234567890123"}));
}

constexpr RecordCursor<ScriptedRow> kUncompleted{
    ScriptedOpen, "ScriptedOpen", ScriptedFetch, "ScriptedFetch", ScriptedClose, nullptr, ScriptedWrite};

TEST(RecordSteps, EachRowStartsClearedIsCompletedAndWrittenOnlyWhenDelivered) {
  g_statuses = {0, 0, -1403, 1403};
  g_next = 0;
  g_events.clear();
  const CursorSteps& steps = RecordSteps<kScripted>::kSteps;
  ExportRun run;
  sql::Cursor cursor;
  EXPECT_STREQ(steps.open_name, "ScriptedOpen");
  EXPECT_EQ(steps.open(run, cursor, ""), 0);
  EXPECT_TRUE(steps.fetch_and_write(run, cursor).ok());
  EXPECT_TRUE(steps.fetch_and_write(run, cursor).ok());
  const CallStatus failed = steps.fetch_and_write(run, cursor);  // an error: nothing written
  EXPECT_EQ(failed.code, -1403);
  EXPECT_STREQ(failed.operation, "ScriptedFetch");  // the name the frame logs
  EXPECT_TRUE(steps.fetch_and_write(run, cursor).at_end());
  steps.close(cursor);
  const std::vector<std::string> kExpected = {"open",          "fetch into ''", "write v1*", "fetch into ''",
                                              "write v2*",     "fetch into ''", "fetch into ''", "close"};
  EXPECT_EQ(g_events, kExpected);
}

TEST(RecordSteps, WithoutACompletionTheFetchedRowIsWritten) {
  g_statuses = {0};
  g_next = 0;
  g_events.clear();
  ExportRun run;
  sql::Cursor cursor;
  EXPECT_TRUE(RecordSteps<kUncompleted>::kSteps.fetch_and_write(run, cursor).ok());
  const std::vector<std::string> kExpected = {"fetch into ''", "write v1"};
  EXPECT_EQ(g_events, kExpected);
}

}  // namespace
