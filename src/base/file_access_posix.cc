// Who may read and write a file on POSIX systems (see file_access.h).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/file_access.h"

// O_EXCL: a file or a link that stands at the name is never opened, so
// that what is written goes to a file of this process's own making.
std::FILE* OpenPrivateFile(const std::filesystem::path& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return nullptr;
  // The umask only takes bits away; set anyway, so that 0600 is what the
  // file has, not what was asked for.
  std::FILE* file = fchmod(fd, S_IRUSR | S_IWUSR) == 0 ? fdopen(fd, "wb") : nullptr;
  if (file == nullptr) {
    const int error = errno;
    close(fd);
    unlink(path.c_str());
    errno = error;
  }
  return file;
}

namespace {

std::string OwnerText(const struct stat& status) {
  return "uid " + std::to_string(status.st_uid) + ", gid " + std::to_string(status.st_gid);
}

// Gives `path` the owner, group and permission bits of `old`. The owner and
// group first: a change of owner clears the set-user-ID bit the mode then
// sets again. Only what differs is changed, so that an owner who is no
// superuser can replace a file of its own.
bool CarryAccess(const std::filesystem::path& path, const struct stat& old, std::string& access_fault) {
  struct stat now;
  if (stat(path.c_str(), &now) != 0) {
    access_fault = "the new file cannot be looked at: " + std::string(std::strerror(errno));
    return false;
  }
  const uid_t owner = now.st_uid == old.st_uid ? static_cast<uid_t>(-1) : old.st_uid;
  const gid_t group = now.st_gid == old.st_gid ? static_cast<gid_t>(-1) : old.st_gid;
  if ((owner != static_cast<uid_t>(-1) || group != static_cast<gid_t>(-1)) &&
      chown(path.c_str(), owner, group) != 0) {
    access_fault = "the new file cannot be given the old one's owner and group (" + OwnerText(old) +
                   "): " + std::strerror(errno);
    return false;
  }
  if (chmod(path.c_str(), old.st_mode & 07777) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(old.st_mode & 07777));
    access_fault =
        std::string("the new file cannot be given the old one's mode ") + mode + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

bool ReplaceKeepingAccess(const std::filesystem::path& from, const std::filesystem::path& to,
                          std::string& access_fault) {
  access_fault.clear();
  struct stat old;
  if (stat(to.c_str(), &old) == 0) {
    if (!CarryAccess(from, old, access_fault)) return false;
  } else if (errno != ENOENT) {
    access_fault = "the old file cannot be looked at: " + std::string(std::strerror(errno));
    return false;
  }
  return std::rename(from.c_str(), to.c_str()) == 0;
}

OthersMayRead WhetherOthersMayRead(const std::filesystem::path& path, std::string& seen) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return OthersMayRead::kUnknown;
  char mode[16];
  std::snprintf(mode, sizeof mode, "mode %04o", static_cast<unsigned>(status.st_mode & 07777));
  seen = mode;
  return (status.st_mode & S_IROTH) != 0 ? OthersMayRead::kYes : OthersMayRead::kNo;
}
