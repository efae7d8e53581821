// The ODBC alias forms end to end through the runtime's registered backends:
// a data source name, a connection string, and an Oracle net service name
// reached through the driver whose name begins with "Oracle". The drivers
// are Debian's SQLite ODBC driver, registered under names of the test's own.
// (Without any Oracle driver, see the sstrxk-ini check tests.)
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "base/fixed_text.h"
#include "base/process_environment.h"
#include "db/odbc/odbc_connect_string.h"
#include "db/sql_runtime.h"
#include "odbc_test_config.h"

namespace fs = std::filesystem;

namespace {

class OdbcAliasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(*kSqliteOdbcDriverPath, '\0') << "the SQLite ODBC driver (libsqliteodbc) is not installed";
    db_ = OdbcTestDataSourceFile();
    std::error_code ec;
    fs::remove(db_, ec);
    ASSERT_EQ(CreateSqliteFile(db_, "create table t (v varchar(4)); insert into t values ('abcdefghij');"), "");
    sql::SetConnectorForTesting(nullptr);
  }
  void TearDown() override {
    sql::Connect("");
    SetEnvironment("SSTRXK_ODBC_DRIVER", "");
    std::error_code ec;
    fs::remove(db_, ec);
  }

  // The one value of t, read into a 40-byte buffer.
  std::string Value() {
    FixedText<40> v;
    long status = sql::SelectInto("select v into :v from t", {}, {sql::Text(v)});
    EXPECT_EQ(status, sql::kOk) << sql::LastMessage();
    return std::string(v.view());
  }

  fs::path db_;
};

TEST_F(OdbcAliasTest, DataSourceNameAndConnectionString) {
  ASSERT_EQ(sql::Connect("user/pass@odbc:sstrxk_sqlite"), sql::kOk) << sql::LastMessage();
  // The driver reports the column as 4 characters wide: the longer value
  // arrives cut to that buffer, never beyond it.
  EXPECT_EQ(Value(), "abcd");
  ASSERT_EQ(sql::Connect(std::string("/@odbc:Driver={") + kSqliteDriverName + "};Database=" + DriverPath(db_)),
            sql::kOk)
      << sql::LastMessage();
  EXPECT_EQ(Value(), "abcd");
}

TEST_F(OdbcAliasTest, UnknownDataSourceIsUnresolvable) {
  EXPECT_EQ(sql::Connect("u/p@odbc:no_such_source"), sql::kDatabaseNotFound);
  EXPECT_NE(sql::LastMessage().find("IM002"), std::string_view::npos) << sql::LastMessage();
  EXPECT_EQ(sql::Connect("u/p@odbc:"), sql::kDatabaseNotFound);
}

TEST_F(OdbcAliasTest, PlainAliasUsesTheNewestDriverNamedOracle) {
  // Of the drivers named "Oracle..." the one with the highest version in
  // its name: the scripted driver ("Oracle 19 ..."), which refuses a
  // connection string without its script, where it is built; else the
  // stand-in, the SQLite driver, which takes its database from "Database",
  // not from DBQ. The refusal shows which driver the net service name reached.
  const bool scripted = *kScriptedOdbcDriverPath != '\0';
  const std::string reached = std::string("ODBC driver \"") +
                              (scripted ? kScriptedOracleDriverName : kOracleStandInDriverName) + "\": " +
                              (scripted ? "[Oracle]" : "[SQLite]");
  EXPECT_LT(sql::Connect("scott/tiger@db.example:1521/ORCL"), 0);
  EXPECT_NE(sql::LastMessage().find(reached), std::string_view::npos) << sql::LastMessage();
  // SSTRXK_ODBC_DRIVER names the driver, installed or not.
  SetEnvironment("SSTRXK_ODBC_DRIVER", "No such driver");
  EXPECT_LT(sql::Connect("scott/tiger@ORCL"), 0);
  EXPECT_NE(sql::LastMessage().find("\"No such driver\""), std::string_view::npos) << sql::LastMessage();
}

TEST_F(OdbcAliasTest, NlsLangIsSetForTheOracleClientWhenUnset) {
  // The process may have inherited one; this test runs on its own in ctest.
  const char* before = std::getenv("NLS_LANG");
  ASSERT_EQ(sql::Connect("u/p@odbc:sstrxk_sqlite"), sql::kOk);
  const char* after = std::getenv("NLS_LANG");
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(std::string(after),
            before != nullptr ? odbc::NlsLangForWindows1252(before) : "AMERICAN_AMERICA.WE8MSWIN1252");
}

// A machine set to UTF-8 would have Oracle's client deliver UTF-8 bytes
// into the files: the character set is made Windows-1252, the language kept.
TEST_F(OdbcAliasTest, NlsLangCharacterSetIsMadeWindows1252) {
  SetEnvironment("NLS_LANG", "GERMAN_GERMANY.AL32UTF8");
  ASSERT_EQ(sql::Connect("u/p@odbc:sstrxk_sqlite"), sql::kOk);
  const char* after = std::getenv("NLS_LANG");
  ASSERT_NE(after, nullptr);
  EXPECT_STREQ(after, "GERMAN_GERMANY.WE8MSWIN1252");
}

}  // namespace
