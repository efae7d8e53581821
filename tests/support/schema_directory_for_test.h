// Test support: a temporary directory of schema files, one "<SCHEMA>.db" per
// schema as the embedded database reads them, each built from SQL scripts by
// RunSqlScript as the sample database tool builds its files, and removed
// again with the directory. The db layer's tests build their own tables in
// it; the export tests' fixture (export_test_db.h) builds the sample's.
#ifndef SSTRXK_TESTS_SUPPORT_SCHEMA_DIRECTORY_FOR_TEST_H_
#define SSTRXK_TESTS_SUPPORT_SCHEMA_DIRECTORY_FOR_TEST_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "file_contents.h"
#include "sql_script.h"
#include "temp_dir.h"

namespace embedded {

class SchemaDirectory {
 public:
  std::string path() const { return dir_.path().string(); }
  std::filesystem::path file(const std::string& schema) const { return dir_.path() / (schema + ".db"); }

  // Runs `script` on the file of `schema`, creating it when needed.
  void Build(const std::string& schema, const std::string& script) const {
    std::string error;
    ASSERT_TRUE(RunSqlScript(file(schema), script, &error)) << error;
  }

  // Copies every schema file of `prebuilt` in, in place of a file of the
  // same name: a database built once serves many tests.
  void CopyFrom(const SchemaDirectory& prebuilt) const {
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(prebuilt.dir_.path())) {
      std::filesystem::copy_file(entry.path(), dir_.path() / entry.path().filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    }
  }

  // The bytes of the schema file.
  std::string Bytes(const std::string& schema) const { return ReadWholeFile(file(schema)); }

 private:
  ScopedTempDir dir_{"sstrxk-embedded-"};
};

}  // namespace embedded

#endif  // SSTRXK_TESTS_SUPPORT_SCHEMA_DIRECTORY_FOR_TEST_H_
