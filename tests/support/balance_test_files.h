// Test helper of the balance tests: a temporary directory that is removed
// again, and files with exact bytes in it.
#ifndef SSTRXK_TESTS_SUPPORT_BALANCE_TEST_FILES_H_
#define SSTRXK_TESTS_SUPPORT_BALANCE_TEST_FILES_H_

#include <filesystem>
#include <fstream>
#include <string>

#include "temp_dir.h"

class TempDir {
 public:
  const std::filesystem::path& path() const { return dir_.path(); }

  // Writes `bytes` as they are to `name` in the directory; returns its path.
  std::filesystem::path Write(const std::string& name, const std::string& bytes) const {
    std::filesystem::path file = path() / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
    return file;
  }

 private:
  ScopedTempDir dir_{"sstrxk_balance_"};
};

#endif  // SSTRXK_TESTS_SUPPORT_BALANCE_TEST_FILES_H_
