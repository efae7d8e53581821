// Why a file could not be opened (see open_failure.h).
#include "base/open_failure.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace fs = std::filesystem;

std::string AbsolutePathText(const fs::path& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  return (ec ? path : absolute).lexically_normal().string();
}

OpenFailure ExplainOpenFailure(const fs::path& path, int error) {
  fs::path directory = path.parent_path();
  if (directory.empty()) directory = ".";
  const bool denied = error == EACCES || error == EPERM;
  OpenFailure failure;
  failure.where = AbsolutePathText(directory);
  std::error_code ec;
  if (!fs::exists(directory, ec)) {
    failure.fault = OpenFault::kNoDirectory;
  } else if (!fs::is_directory(directory, ec)) {
    failure.fault = OpenFault::kNotADirectory;
  } else if (fs::is_directory(path, ec) || (fs::exists(path, ec) && !denied)) {
    failure.fault = OpenFault::kNameTaken;
    failure.where = AbsolutePathText(path);
  } else if (denied) {
    failure.fault = OpenFault::kNoPermission;
    if (fs::exists(path, ec)) failure.where = AbsolutePathText(path);
  } else {
    failure.system_words = error != 0 ? std::strerror(error) : "unknown";
  }
  return failure;
}
