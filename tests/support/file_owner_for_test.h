// Test support, POSIX systems only: the owner and group of a file, the ones
// a test may give it, and the umask, for the tests of who may read the
// configuration file.
#ifndef SSTRXK_TESTS_SUPPORT_FILE_OWNER_FOR_TEST_H_
#define SSTRXK_TESTS_SUPPORT_FILE_OWNER_FOR_TEST_H_

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

struct FileOwner {
  long uid = -1;
  long gid = -1;
};

inline FileOwner OwnerOf(const std::filesystem::path& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return {};
  return {static_cast<long>(status.st_uid), static_cast<long>(status.st_gid)};
}

inline bool GiveOwner(const std::filesystem::path& path, long uid, long gid) {
  return chown(path.c_str(), static_cast<uid_t>(uid), static_cast<gid_t>(gid)) == 0;
}

// The permission bits as "0640".
inline std::string ModeOf(const std::filesystem::path& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return "none";
  char mode[8];
  std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(status.st_mode & 07777));
  return mode;
}

// A group other than the process's own that it may give a file: any one as
// the superuser, else one of its supplementary groups; -1 when it has none.
inline long OtherGroup() {
  const gid_t own = getegid();
  if (geteuid() == 0) return own == 65534 ? 65533 : 65534;
  std::vector<gid_t> groups(static_cast<std::size_t>(getgroups(0, nullptr)) + 1);
  const int n = getgroups(static_cast<int>(groups.size()), groups.data());
  for (int i = 0; i < n; ++i) {
    if (groups[i] != own) return static_cast<long>(groups[i]);
  }
  return -1;
}

// A user other than the process's own that it may give a file: only the
// superuser may; -1 otherwise.
inline long OtherUser() { return geteuid() == 0 ? 65534 : -1; }

// Sets the umask for the lifetime of the object.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : previous_(umask(mask)) {}
  ~ScopedUmask() { umask(previous_); }
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t previous_;
};
#endif  // _WIN32

#endif  // SSTRXK_TESTS_SUPPORT_FILE_OWNER_FOR_TEST_H_
