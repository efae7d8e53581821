// The reason a file could not be opened, in the run log's words (see
// open_failure_text.h).
#include "runctl/open_failure_text.h"

#include <system_error>

#include "base/open_failure.h"

std::string OpenFailureText(const std::filesystem::path& path, int error) {
  const OpenFailure failure = ExplainOpenFailure(path, error);
  std::error_code ec;
  switch (failure.fault) {
    case OpenFault::kNoDirectory:
      return "Verzeichnis " + failure.where + " nicht vorhanden";
    case OpenFault::kNotADirectory:
      return failure.where + " ist kein Verzeichnis";
    case OpenFault::kNameTaken:
      return "unter dem Namen steht ein Verzeichnis oder eine nicht loeschbare Datei";
    case OpenFault::kNoPermission:
      return std::filesystem::is_directory(failure.where, ec)
                 ? "keine Schreibberechtigung in " + failure.where
                 : "keine Schreibberechtigung fuer " + failure.where;
    case OpenFault::kOther:
      break;
  }
  return failure.system_words;
}
