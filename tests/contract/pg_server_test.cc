// The ODBC backend against a real server over the network: PostgreSQL with
// its ODBC driver, on the throwaway cluster that scripts/pg-test-server.sh
// starts (scripts/test.sh does so and exports SSTRXK_TEST_PG_*). The server
// is stopped in the middle of a fetch, as a site's database restarts under a
// running export, a password full of connection-string syntax must reach
// the server as it is, and a covering lookup table is read as the
// selective export reads its holders' lookups.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/fixed_text.h"
#include "base/process_environment.h"
#include "db/sql_runtime.h"
#include "export/common/client_lookup_read.h"
#include "odbc_test_config.h"

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// Runs the cluster script's `verb` (start or stop) on the test cluster.
bool ControlServer(const std::string& verb) {
  std::string command = "\"";  // appended: "x" + ... trips a false -Wrestrict of GCC 12
  command += Env("SSTRXK_TEST_PG_SERVER");
  command += "\" ";
  command += verb;
  return std::system(command.c_str()) == 0;
}

class PgServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Env("SSTRXK_TEST_PG_PORT").empty()) {
      // scripts/test.sh always provides a server; a bare ctest run may not.
      if (!Env("SSTRXK_TEST_PG_REQUIRED").empty()) FAIL() << "no test server: SSTRXK_TEST_PG_PORT is not set";
      GTEST_SKIP() << "no test server; scripts/test.sh starts one (scripts/pg-test-server.sh)";
    }
    ASSERT_NE(*kPostgresOdbcDriverPath, '\0') << "the PostgreSQL ODBC driver (odbc-postgresql) is not installed";
    OdbcTestConfigDirectory();
    sql::SetConnectorForTesting(nullptr);
  }
  void TearDown() override {
    sql::Connect("");
    SetEnvironment("SSTRXK_FETCH_ROWS", "");
  }

  // The connection string of the test cluster. UseDeclareFetch makes the
  // driver read the result from the server in portions of `server_rows`, as
  // Oracle's driver does, instead of all of it at execute.
  static std::string DataSource(int server_rows) {
    return "odbc:Driver={" + std::string(kPostgresDriverName) + "};Server=127.0.0.1;Port=" +
           Env("SSTRXK_TEST_PG_PORT") + ";Database=postgres;UseDeclareFetch=1;Fetch=" +
           std::to_string(server_rows);
  }
  static std::string Owner(int server_rows = 100) {
    return Env("SSTRXK_TEST_PG_USER") + "/" + Env("SSTRXK_TEST_PG_PASSWORD") + "@" + DataSource(server_rows);
  }

  static void Run(const std::string& statement) {
    ASSERT_EQ(sql::Execute(statement), sql::kOk) << statement << ": " << sql::LastMessage();
  }

  // Reads the rest of the cursor's rows; the status that ended the reading
  // goes to `status`. Checks that ids run on from `next_id`.
  static int ReadRows(sql::Cursor& cursor, int next_id, long& status) {
    int rows = 0;
    std::int32_t id = 0;
    FixedText<20> name;
    while ((status = sql::Fetch(cursor, {sql::Int32(id), sql::Text(name)})) == sql::kOk) {
      EXPECT_EQ(id, next_id + rows);
      EXPECT_EQ(name.view(), "row " + std::to_string(id));
      ++rows;
    }
    return rows;
  }
};

constexpr int kRows = 2000;

TEST_F(PgServerTest, ServerStoppedDuringAFetch) {
  ASSERT_EQ(sql::Connect(Owner()), sql::kOk) << sql::LastMessage();
  Run("drop table if exists fault_rows");
  Run("create table fault_rows as select g as id, 'row ' || g as name from generate_series(1, 2000) g");

  // Small blocks on both sides, so that most rows are still on the server
  // when it goes away.
  SetEnvironment("SSTRXK_FETCH_ROWS", "5");
  ASSERT_EQ(sql::Connect(Owner(20)), sql::kOk) << sql::LastMessage();
  sql::Cursor cursor;
  ASSERT_EQ(sql::Open(cursor, "select id, name from fault_rows order by id"), sql::kOk) << sql::LastMessage();
  std::int32_t id = 0;
  FixedText<20> name;
  for (int i = 0; i < 10; ++i) ASSERT_EQ(sql::Fetch(cursor, {sql::Int32(id), sql::Text(name)}), sql::kOk);

  ASSERT_TRUE(ControlServer("stop"));
  long status = 0;
  int more = ReadRows(cursor, 11, status);
  EXPECT_LT(10 + more, kRows) << "the fetch must not report the end of a result it did not read";
  EXPECT_LT(status, 0);
  EXPECT_NE(status, sql::kFetchOutOfSequence);
  EXPECT_FALSE(sql::LastMessage().empty());

  // A new session cannot be had while the server is down...
  long down = sql::Connect(Owner(20));
  EXPECT_LT(down, 0) << "connect succeeded while the server was stopped";
  EXPECT_FALSE(sql::LastMessage().empty());

  // ...and can once it is back; the cursor then reads every row.
  ASSERT_TRUE(ControlServer("start"));
  ASSERT_EQ(sql::Connect(Owner(20)), sql::kOk) << sql::LastMessage();
  ASSERT_EQ(sql::Open(cursor, "select id, name from fault_rows order by id"), sql::kOk) << sql::LastMessage();
  EXPECT_EQ(ReadRows(cursor, 1, status), kRows);
  EXPECT_EQ(status, sql::kNoData);
  sql::Close(cursor);
  Run("drop table fault_rows");
}

// The selective export's holder tables over a server: persons joined to a
// lookup's key column by a LEFT JOIN through a DISTINCT subquery. Text keys
// give the table, each person with its rows or none; a CHAR key, which the
// join compares otherwise than a bound person, leaves the table unusable
// and every person to the single-row read.
TEST_F(PgServerTest, CoveringLookupOverTheServer) {
  ASSERT_EQ(sql::Connect(Owner()), sql::kOk) << sql::LastMessage();
  Run("drop table if exists cover_persons, cover_text, cover_char");
  Run("create table cover_persons (person varchar(8))");
  Run("insert into cover_persons values ('1001'), ('1002'), ('1002'), ('1003')");
  Run("create table cover_text (person text, value varchar(10))");
  Run("insert into cover_text values ('1001', 'a'), ('1003', 'b'), ('1003', 'c'), ('9999', 'd')");
  Run("create table cover_char (person char(8), value varchar(10))");
  Run("insert into cover_char values ('1001', 'a')");
  struct Answer {
    FixedText<11> value;
    std::int16_t indicator = 0;
  };
  for (const char* table : {"cover_text", "cover_char"}) {
    SCOPED_TRACE(table);
    const std::string statement = std::string(
                                      "select a.person, k.person, k.value from (select distinct person from "
                                      "cover_persons where person <> :b0) a left join ") +
                                  table + " k on k.person = a.person";
    const sql::Value binds[] = {sql::In("x")};
    ClientLookup<Answer> lookup;
    Answer answer;
    ReadCoveringLookup(statement, binds, 100, lookup, answer, {sql::Text(answer.value, &answer.indicator)});
    const Answer* found = nullptr;
    if (std::string(table) == "cover_char") {
      EXPECT_FALSE(lookup.usable());
      EXPECT_EQ(lookup.Find("1001", found), LookupFind::kAsk);
      continue;
    }
    ASSERT_TRUE(lookup.usable()) << sql::LastMessage();
    ASSERT_EQ(lookup.Find("1001", found), LookupFind::kRow);
    EXPECT_EQ(found->value.view(), "a");
    EXPECT_EQ(lookup.Find("1002", found), LookupFind::kNoRow);
    EXPECT_EQ(lookup.Find("1003", found), LookupFind::kSeveral);
    EXPECT_EQ(lookup.Find("9999", found), LookupFind::kAsk);  // not one of the persons
  }
  Run("drop table cover_persons, cover_text, cover_char");
}

TEST_F(PgServerTest, PasswordWithConnectionStringSyntaxReachesTheServer) {
  // Each of ; = { } means something in a connection string, and a blank at
  // either end would be dropped unless quoted.
  const std::string password = " a;b=c{d}}e}";
  ASSERT_EQ(sql::Connect(Owner()), sql::kOk) << sql::LastMessage();
  Run("drop role if exists sstrxk_odd");
  std::string quoted;
  for (char c : password) quoted += (c == '\'') ? std::string("''") : std::string(1, c);
  Run("create role sstrxk_odd login password '" + quoted + "'");

  ASSERT_EQ(sql::Connect("sstrxk_odd/" + password + "@" + DataSource(100)), sql::kOk) << sql::LastMessage();
  FixedText<40> user;
  ASSERT_EQ(sql::SelectInto("select current_user into :u from pg_roles where rolname = 'sstrxk_odd'", {},
                            {sql::Text(user)}),
            sql::kOk)
      << sql::LastMessage();
  EXPECT_EQ(user.view(), "sstrxk_odd");

  // The server does check: the same password without its first blank fails.
  EXPECT_LT(sql::Connect("sstrxk_odd/" + password.substr(1) + "@" + DataSource(100)), 0);

  ASSERT_EQ(sql::Connect(Owner()), sql::kOk) << sql::LastMessage();
  Run("drop role sstrxk_odd");
}

}  // namespace
