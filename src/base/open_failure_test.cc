// Why a file could not be opened: each fault told from what stands on the
// file system and the system's error number, as an administrator acts on it.
#include "base/open_failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(OpenFailureTest, TellsWhatStandsInTheWay) {
  ScopedTempDir dir("sstrxk_open_failure_");
  const fs::path root = dir.path();
  std::ofstream(root / "file") << "x";
  fs::create_directories(root / "taken");
  const std::string directory = root.lexically_normal().string();
  struct Case {
    fs::path path;
    int error;
    OpenFault fault;
    std::string where;
  } cases[] = {
      {root / "missing" / "out.imp", ENOENT, OpenFault::kNoDirectory, (root / "missing").string()},
      {root / "file" / "out.imp", ENOTDIR, OpenFault::kNotADirectory, (root / "file").string()},
      {root / "taken", EISDIR, OpenFault::kNameTaken, (root / "taken").string()},
      {root / "file", EACCES, OpenFault::kFileNotWritable, (root / "file").string()},
      {root / "new.imp", EACCES, OpenFault::kDirectoryNotWritable, directory},
      {root / "new.imp", EPERM, OpenFault::kDirectoryNotWritable, directory},
      {root / "new.imp", ENOSPC, OpenFault::kOther, directory},
  };
  for (const Case& c : cases) {
    const OpenFailure failure = ExplainOpenFailure(c.path, c.error);
    EXPECT_EQ(failure.fault, c.fault) << c.path;
    EXPECT_EQ(failure.where, fs::path(c.where).lexically_normal().string()) << c.path;
  }
  EXPECT_EQ(ExplainOpenFailure(root / "new.imp", ENOSPC).system_words, std::strerror(ENOSPC));
}

}  // namespace
