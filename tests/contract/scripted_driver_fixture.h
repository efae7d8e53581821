// The fixture of the backend's tests against the scripted driver: the
// tests' ODBC configuration, a script of its own and the runtime's
// connection to it, closed again with the settings the tests change.
#ifndef SSTRXK_TESTS_CONTRACT_SCRIPTED_DRIVER_FIXTURE_H_
#define SSTRXK_TESTS_CONTRACT_SCRIPTED_DRIVER_FIXTURE_H_

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/process_environment.h"
#include "db/sql_runtime.h"
#include "odbc_test_config.h"
#include "scripted_odbc.h"

class ScriptedDriverFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(*kScriptedOdbcDriverPath, '\0');
    OdbcTestConfigDirectory();
    sql::SetConnectorForTesting(nullptr);
  }
  void TearDown() override {
    sql::Connect("");
    for (const char* name :
         {"SSTRXK_FETCH_ROWS", "SSTRXK_ODBC_DRIVER", "SSTRXK_LOGIN_TIMEOUT", "SSTRXK_QUERY_TIMEOUT"}) {
      SetEnvironment(name, "");
    }
  }

  // Connects as scott/tiger to a new script.
  long ConnectTo(const std::string& script) {
    driver_.Write(script);
    return sql::Connect("scott/tiger@" + driver_.Alias());
  }

  // The position of `line` in the record, or -1.
  long Position(const std::string& line) const {
    const std::vector<std::string> record = driver_.Record();
    auto found = std::find(record.begin(), record.end(), line);
    return found == record.end() ? -1 : static_cast<long>(found - record.begin());
  }

  ScriptedOdbc driver_;
};

#endif  // SSTRXK_TESTS_CONTRACT_SCRIPTED_DRIVER_FIXTURE_H_
