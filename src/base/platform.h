// The calls whose form differs between POSIX systems and Windows, below the
// real environment (env_system.cc) and the run's file moves. One of
// platform_posix.cc and platform_windows.cc is built, as CMake decides by the
// target system; so are file locks (file_lock_*.cc) and environment
// variables (process_environment_*.cc).
#ifndef SSTRXK_BASE_PLATFORM_H_
#define SSTRXK_BASE_PLATFORM_H_

#include <cstdio>
#include <ctime>
#include <filesystem>

#include "base/console_encoding.h"

// What standard output is, for the console's encoding.
ConsoleFacts StandardOutputFacts();

// The broken-down local time of `time`.
std::tm LocalCalendarTime(std::time_t time);

// Blocks the calling thread for `milliseconds`.
void SleepMilliseconds(long milliseconds);

// Asks the system to put the content of `file`, flushed before, on its
// storage device; false on failure.
bool SyncFile(std::FILE* file);

// Renames `from` to `to`, replacing a file that has the name `to`, in one
// step of the file system; false on failure.
bool RenameReplacing(const std::filesystem::path& from, const std::filesystem::path& to);

#endif  // SSTRXK_BASE_PLATFORM_H_
