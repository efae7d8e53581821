// Why a file could not be written (see write_failure.h).
#include "ini/write_failure.h"

#include "base/open_failure.h"

std::string WhyNotWritable(const std::filesystem::path& path, int error) {
  const OpenFailure failure = ExplainOpenFailure(path, error);
  switch (failure.fault) {
    case OpenFault::kNoDirectory:
      return "the directory " + failure.where + " does not exist";
    case OpenFault::kNotADirectory:
      return failure.where + " is not a directory";
    case OpenFault::kNameTaken:
      return "a directory or a file that cannot be replaced stands at " + failure.where;
    case OpenFault::kDirectoryNotWritable:
    case OpenFault::kFileNotWritable:
      return "no permission to write " + failure.where;
    case OpenFault::kOther:
      break;
  }
  return failure.system_words;
}
