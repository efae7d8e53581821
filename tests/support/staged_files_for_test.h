// Test support: what a job wrote for an interface file, wherever it stands.
#ifndef SSTRXK_TESTS_SUPPORT_STAGED_FILES_FOR_TEST_H_
#define SSTRXK_TESTS_SUPPORT_STAGED_FILES_FOR_TEST_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "runctl/staged_files.h"
#include "file_contents.h"

// The bytes written for `path`: the file under that name once it was put in
// place, else its staged file (a job that failed, or a selective writer
// before the export put its files in place), and then nothing may stand
// under the final name. "" when neither exists.
inline std::string WrittenFile(const std::filesystem::path& path) {
  std::filesystem::path staged = StagedPath(path.string().c_str());
  std::filesystem::path source = path;
  if (std::filesystem::exists(staged)) {
    EXPECT_FALSE(std::filesystem::exists(path)) << path << " stands beside its staged file";
    source = staged;
  }
  return ReadWholeFile(source);
}

#endif  // SSTRXK_TESTS_SUPPORT_STAGED_FILES_FOR_TEST_H_
