// Test support: a temporary directory of schema files, each built with the
// SQLite C API from a script, and removed again with the directory.
#ifndef SSTRXK_TESTS_SUPPORT_SCHEMA_DIRECTORY_FOR_TEST_H_
#define SSTRXK_TESTS_SUPPORT_SCHEMA_DIRECTORY_FOR_TEST_H_

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "file_contents.h"
#include "temp_dir.h"

namespace embedded {

class SchemaDirectory {
 public:
  std::string path() const { return dir_.path().string(); }
  std::filesystem::path file(const std::string& schema) const { return dir_.path() / (schema + ".db"); }

  // Runs `script` on the file of `schema`, creating it when needed.
  void Build(const std::string& schema, const std::string& script) const {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file(schema).string().c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << schema << ": " << (error != nullptr ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
  }

  // The bytes of the schema file.
  std::string Bytes(const std::string& schema) const { return ReadWholeFile(file(schema)); }

 private:
  ScopedTempDir dir_{"sstrxk-embedded-"};
};

}  // namespace embedded

#endif  // SSTRXK_TESTS_SUPPORT_SCHEMA_DIRECTORY_FOR_TEST_H_
