// FileLock on Windows: LockFileEx over the whole file (see file_lock.h).
#include <windows.h>

#include "base/file_lock.h"

namespace {

class WindowsFileLock : public FileLock {
 public:
  explicit WindowsFileLock(HANDLE handle) : handle_(handle) {}
  ~WindowsFileLock() override {
    OVERLAPPED whole{};
    UnlockFileEx(handle_, 0, MAXDWORD, MAXDWORD, &whole);
    CloseHandle(handle_);
  }

 private:
  HANDLE handle_;
};

// The path is in the ANSI code page, as the C library's fopen takes it. The
// other processes may read, write and rename the file while it is locked:
// the lock is the only thing they take turns on.
HANDLE OpenLockFile(const std::string& path) {
  return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

std::unique_ptr<FileLock> LockFile(const std::string& path) {
  HANDLE handle = OpenLockFile(path);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  OVERLAPPED whole{};
  if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD, &whole) == 0) {
    CloseHandle(handle);
    return nullptr;
  }
  return std::make_unique<WindowsFileLock>(handle);
}

std::unique_ptr<FileLock> TryLockFile(const std::string& path, bool& busy) {
  busy = false;
  HANDLE handle = OpenLockFile(path);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  OVERLAPPED whole{};
  if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole) == 0) {
    busy = GetLastError() == ERROR_LOCK_VIOLATION;
    CloseHandle(handle);
    return nullptr;
  }
  return std::make_unique<WindowsFileLock>(handle);
}
