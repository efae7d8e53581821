// The counting program's parts on the embedded database: the connector
// reaches it through the registered backends as a CONNECT does, and the
// decorator hands each call on unchanged while it counts it; the report's
// line, and the read system calls it takes from the process.
#include "counting_backend.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/fixed_text.h"
#include "count_file.h"
#include "counting_connector.h"
#include "db/sql_runtime.h"
#include "process_reads.h"
#include "schema_directory_for_test.h"
#include "temp_dir.h"

namespace bench {
namespace {

// Each test builds schema T with two rows, so a full read takes two fetches plus the one that
// finds the end.
constexpr char kItems[] =
    "create table items (id integer, name varchar(20));"
    "insert into items values (1, 'one');"
    "insert into items values (2, 'two');";

class CountingBackendTest : public ::testing::Test {
 protected:
  // The connector is installed before Connect, so the session's backend is the counting wrapper
  // around the embedded one.
  void SetUp() override {
    schemas_.Build("T", kItems);
    CountThroughRegisteredBackends(counts_);
    ASSERT_EQ(sql::Connect("u/p@sqlite:" + schemas_.path()), sql::kOk) << sql::LastMessage();
  }
  void TearDown() override {
    // The connector is removed before the session is dropped. The next test's SetUp then installs
    // its own connector, tied to that test's fresh counts.
    sql::SetConnectorForTesting(nullptr);
    sql::Connect("");  // drops the session
  }

  // The names of all items, read through one cursor.
  std::vector<std::string> Names() {
    // One open, then one fetch per row plus the final fetch that ends the loop.
    sql::Cursor cursor;
    std::vector<std::string> names;
    EXPECT_EQ(sql::Open(cursor, "select name from items order by id"), sql::kOk) << sql::LastMessage();
    FixedText<21> name;
    while (sql::Fetch(cursor, {sql::Text(name)}) == sql::kOk) names.emplace_back(name.view());
    sql::Close(cursor);
    return names;
  }

  embedded::SchemaDirectory schemas_;
  BackendCounts counts_;
};

TEST_F(CountingBackendTest, CountsEachKindOfCallAndForwardsItsResult) {
  // The schema switch goes through Execute, so it is the one command counted here.
  ASSERT_EQ(sql::Execute("ALTER SESSION SET CURRENT_SCHEMA=T"), sql::kOk) << sql::LastMessage();
  EXPECT_EQ(Names(), (std::vector<std::string>{"one", "two"}));
  FixedText<21> name;
  EXPECT_EQ(sql::SelectInto("select name into :n from items where id = :id", {sql::In(2)}, {sql::Text(name)}),
            sql::kOk);
  EXPECT_EQ(name.view(), "two");

  // Traced: the ALTER gives 1 command, Names gives 1 open and 3 fetches, and SelectInto gives 1
  // lookup. Executions are 1+1+1 = 3, because fetches are not executions.
  EXPECT_EQ(counts_.commands, 1u);
  EXPECT_EQ(counts_.opens, 1u);
  EXPECT_EQ(counts_.fetches, 3u);  // two rows and the call that finds the end
  EXPECT_EQ(counts_.lookups, 1u);
  EXPECT_EQ(counts_.describes, 0u);
  EXPECT_EQ(counts_.Executions(), 3u);
}

TEST_F(CountingBackendTest, CountsFailedCallsAndHandsOnTheirStatusAndMessage) {
  ASSERT_EQ(sql::Execute("ALTER SESSION SET CURRENT_SCHEMA=T"), sql::kOk) << sql::LastMessage();
  sql::Cursor cursor;
  // The open fails at the database, yet it still reaches the backend and is counted.
  EXPECT_EQ(sql::Open(cursor, "select name from no_such_table"), sql::kTableNotFound);
  EXPECT_NE(sql::LastMessage(), "");
  EXPECT_EQ(sql::Execute("ALTER SESSION SET CURRENT_SCHEMA=NOSUCH"), sql::kUnknownSchema);
  EXPECT_EQ(counts_.opens, 1u);
  // Both Execute calls count, the one that succeeded and the one that failed.
  EXPECT_EQ(counts_.commands, 2u);
}

TEST_F(CountingBackendTest, CountsDescribesApartFromExecutions) {
  ASSERT_EQ(sql::Execute("ALTER SESSION SET CURRENT_SCHEMA=T"), sql::kOk) << sql::LastMessage();
  std::vector<sql::ColumnDescription> columns;
  // A describe prepares without running, so it is counted apart; the single execution is the
  // ALTER.
  ASSERT_EQ(sql::Describe("select id, name from items", false, columns), sql::kOk) << sql::LastMessage();
  ASSERT_EQ(columns.size(), 2u);
  EXPECT_EQ(counts_.describes, 1u);
  EXPECT_EQ(counts_.Executions(), 1u);
}

TEST_F(CountingBackendTest, AddsTheCallsOfEveryConnection) {
  ASSERT_EQ(sql::Execute("ALTER SESSION SET CURRENT_SCHEMA=T"), sql::kOk) << sql::LastMessage();
  // The reconnect goes through the same connector, so its calls are added to the same `counts_`
  // rather than starting from zero.
  ASSERT_EQ(sql::Connect("u/p@sqlite:" + schemas_.path()), sql::kOk) << sql::LastMessage();
  ASSERT_EQ(sql::Execute("ALTER SESSION SET CURRENT_SCHEMA=T"), sql::kOk) << sql::LastMessage();
  EXPECT_EQ(Names().size(), 2u);
  // There are two commands, one on each connection, and one open from Names after the reconnect.
  EXPECT_EQ(counts_.commands, 2u);
  EXPECT_EQ(counts_.opens, 1u);
}

TEST(CountLineTest, NamesEveryCountAndTheReads) {
  BackendCounts counts;
  counts.commands = 1;
  counts.opens = 2;
  counts.lookups = 3;
  counts.fetches = 4;
  counts.describes = 5;
  ProcessReads reads{true, 7, 8};
  // Executions come out as 6 = 1 + 2 + 3, from commands, opens and lookups.
  EXPECT_EQ(CountLine(counts, reads),
            "executions=6 commands=1 opens=2 lookups=3 fetches=4 describes=5 syscr=7 rchar=8");
  // A default-made ProcessReads is expected to give "-" for both read counts.
  EXPECT_EQ(CountLine(counts, ProcessReads{}),
            "executions=6 commands=1 opens=2 lookups=3 fetches=4 describes=5 syscr=- rchar=-");
}

#ifdef __linux__
TEST(ProcessReadsTest, GrowByTheReadsOfAFile) {
  ScopedTempDir dir("sstrxk-reads-");
  const std::filesystem::path path = dir.path() / "data";
  // The temporary stream is closed at the end of the statement, so the data is on disk before it
  // is read.
  std::ofstream(path) << std::string(10000, 'x');
  ProcessReads before = ReadProcessReads();
  ASSERT_TRUE(before.known);
  std::string text;
  {
    std::ifstream file(path);
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }
  ProcessReads after = ReadProcessReads();
  ASSERT_EQ(text.size(), 10000u);
  // Reading the file must add at least one read call and at least its 10000 bytes.
  EXPECT_GT(after.calls, before.calls);
  EXPECT_GE(after.bytes, before.bytes + 10000);
}
#endif

}  // namespace
}  // namespace bench
