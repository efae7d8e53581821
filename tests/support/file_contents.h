// Test support: the bytes of a file, as a test compares them.
#ifndef SSTRXK_TESTS_SUPPORT_FILE_CONTENTS_H_
#define SSTRXK_TESTS_SUPPORT_FILE_CONTENTS_H_

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The whole content of the file at `path`, unchanged ("" when there is none).
inline std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

#ifdef SSTRXK_SAMPLE_DIR
// The table definitions of the sample database, sample/ddl/<name>.
inline std::string SampleDdl(const char* name) {
  return ReadWholeFile(std::filesystem::path(SSTRXK_SAMPLE_DIR) / "ddl" / name);
}
#endif

#endif  // SSTRXK_TESTS_SUPPORT_FILE_CONTENTS_H_
