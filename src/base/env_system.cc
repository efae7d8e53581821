// The real environment: the clock, sleeps, the console and the interface
// files. The run log, the staged files, the balance input files and the
// configuration reader still reach the file system directly, and the
// embedded database has its own; what differs between the platforms (the
// local-time conversion, sleeping, how a file is put on its storage device
// and what is known about the console) is in platform_*.cc.
#include <cstdio>
#include <ctime>

#include "base/console_encoding.h"
#include "base/env.h"
#include "base/platform.h"

namespace {

// A C stdio stream: buffered, so that a record line is not a system call.
class StdioWritableFile : public WritableFile {
 public:
  explicit StdioWritableFile(std::FILE* file) : file_(file) {}
  ~StdioWritableFile() override {
    if (file_ != nullptr) std::fclose(file_);
  }

  bool Append(std::string_view data) override {
    return file_ != nullptr && std::fwrite(data.data(), 1, data.size(), file_) == data.size();
  }

  bool Flush() override { return file_ != nullptr && std::fflush(file_) == 0; }

  bool Sync() override {
    return file_ != nullptr && std::fflush(file_) == 0 && SyncFile(file_);
  }

  bool Close() override {
    if (file_ == nullptr) return false;
    bool ok = std::fflush(file_) == 0 && std::ferror(file_) == 0;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
  }

 private:
  std::FILE* file_;
};

class SystemEnvImpl : public Env {
 public:
  LocalTime Now() override {
    const std::tm tm = LocalCalendarTime(std::time(nullptr));
    LocalTime t;
    t.year = tm.tm_year + 1900;
    t.month = tm.tm_mon + 1;
    t.day = tm.tm_mday;
    t.hour = tm.tm_hour;
    t.minute = tm.tm_min;
    t.second = tm.tm_sec;
    return t;
  }

  void SleepMs(long milliseconds) override {
    SleepMilliseconds(milliseconds);
  }

  void WriteConsole(std::string_view text) override {
    // Decided once: standard output does not change during a run.
    static const bool utf8 = ConsoleTakesUtf8(StandardOutputFacts());
    const std::string bytes = ConsoleBytes(text, utf8);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
  }

  void WriteError(std::string_view text) override {
    static const bool utf8 = ConsoleTakesUtf8(StandardOutputFacts());
    const std::string bytes = ConsoleBytes(text, utf8);
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    std::fflush(stderr);
  }

  std::unique_ptr<WritableFile> OpenWritableFile(const std::string& path, bool append) override {
    std::FILE* file = std::fopen(path.c_str(), append ? "ab" : "wb");
    if (file == nullptr) return nullptr;
    return std::make_unique<StdioWritableFile>(file);
  }
};

}  // namespace

Env& SystemEnv() {
  static SystemEnvImpl env;
  return env;
}
