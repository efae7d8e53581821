// FileLock: an exclusive advisory lock on a file, held by the process until
// the object goes (flock on POSIX systems, LockFileEx on Windows). Processes
// that lock the same file take turns; the file itself is never written.
#ifndef SSTRXK_BASE_FILE_LOCK_H_
#define SSTRXK_BASE_FILE_LOCK_H_

#include <memory>
#include <string>

class FileLock {
 public:
  virtual ~FileLock() = default;
};

// Creates `path` when missing and waits for its lock. nullptr when the file
// cannot be opened or locked.
std::unique_ptr<FileLock> LockFile(const std::string& path);

// Creates `path` when missing and takes its lock if no one holds it: the
// lock, or nullptr with `busy` true when another holds it, false when the
// file cannot be opened or locked at all.
std::unique_ptr<FileLock> TryLockFile(const std::string& path, bool& busy);

#endif  // SSTRXK_BASE_FILE_LOCK_H_
