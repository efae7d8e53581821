// Test support: catches what a record writer writes to OutputFile.
#ifndef SSTRXK_TESTS_SUPPORT_RECORD_FILE_FOR_TEST_H_
#define SSTRXK_TESTS_SUPPORT_RECORD_FILE_FOR_TEST_H_

#include <memory>
#include <string>
#include <string_view>

#include "base/writable_file.h"
#include "runctl/run_state.h"

// A file that is a string.
class StringFile : public WritableFile {
 public:
  explicit StringFile(std::string& bytes) : bytes_(bytes) {}
  bool Append(std::string_view data) override {
    bytes_.append(data);
    return true;
  }
  bool Flush() override { return true; }
  bool Sync() override { return true; }
  bool Close() override { return true; }

 private:
  std::string& bytes_;
};

// Runs `write` with OutputFile on a string; returns the bytes written.
template <typename Write>
std::string CaptureRecords(Write write) {
  std::string bytes;
  OutputFile = std::make_unique<StringFile>(bytes);
  write();
  OutputFile.reset();
  return bytes;
}

// `text` filled with blanks to `width`.
inline std::string Pad(const std::string& text, std::size_t width) {
  return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
}

#endif  // SSTRXK_TESTS_SUPPORT_RECORD_FILE_FOR_TEST_H_
