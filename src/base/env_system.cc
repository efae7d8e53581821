// The real environment. This file and the embedded database are the only
// places that talk to the operating system directly; the platform differences
// are the local-time conversion, how a file is put on its storage device and
// what is known about the console.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#ifdef _WIN32
#include <io.h>
#else
#include <langinfo.h>
#include <locale.h>
#include <unistd.h>
#endif

#include "base/console_encoding.h"
#include "base/env.h"

namespace {

// Whether standard output is a terminal, and the character set of the
// locale that LC_ALL, LC_CTYPE or LANG name. The locale is looked at without
// being made the process's own, so that nothing else the program does
// changes with it. A Windows console keeps the bytes it always got.
ConsoleFacts StandardOutputFacts() {
  ConsoleFacts facts;
#ifndef _WIN32
  facts.is_terminal = isatty(fileno(stdout)) == 1;
  if (!facts.is_terminal) return facts;
  locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
  if (locale != static_cast<locale_t>(nullptr)) {
    facts.codeset = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
  }
#endif
  return facts;
}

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
    if (file_ == nullptr || std::fflush(file_) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(file_)) == 0;
#else
    return fsync(fileno(file_)) == 0;
#endif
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
    std::time_t now = std::time(nullptr);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &now);
#else
    localtime_r(&now, &tm);
#endif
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
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  }

  void WriteConsole(std::string_view text) override {
    // Decided once: standard output does not change during a run.
    static const bool utf8 = ConsoleTakesUtf8(StandardOutputFacts());
    const std::string bytes = ConsoleBytes(text, utf8);
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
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
