// Test support for the holiday and employee files: a temporary directory of
// embedded schema files whose tables are the sample database's (ddl/), filled
// by each test with its own rows, and the session connected to it.
#ifndef SSTRXK_TESTS_SUPPORT_ABSENCES_TEST_DB_H_
#define SSTRXK_TESTS_SUPPORT_ABSENCES_TEST_DB_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "db/sql_runtime.h"
#include "sql_script.h"
#include "temp_dir.h"
#include "file_contents.h"

class AbsencesTestDatabase {
 public:
  // Runs `sql` on the system schema, created with its tables first.
  void System(const std::string& sql) { Run("VLSYSTEM", "system.sql", sql); }
  // Runs `sql` on client schema `schema`, created with its tables first.
  void Client(const std::string& schema, const std::string& sql) { Run(schema, "client.sql", sql); }

  // Connects the session to the directory.
  long Connect() const { return sql::Connect("test/test@sqlite:" + dir_.path().string()); }

 private:
  void Run(const std::string& schema, const char* ddl, const std::string& sql) {
    std::string script;
    if (built_.insert(schema).second) {
      script = SampleDdl(ddl);
      ASSERT_FALSE(script.empty()) << ddl;
    }
    std::string error;
    ASSERT_TRUE(RunSqlScript(dir_.path() / (schema + ".db"), script + sql, &error)) << error;
  }

  ScopedTempDir dir_{"sstrxk_absences_"};
  std::set<std::string> built_;
};

#endif  // SSTRXK_TESTS_SUPPORT_ABSENCES_TEST_DB_H_
