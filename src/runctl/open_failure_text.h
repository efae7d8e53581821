// The reason a file could not be opened, in the run log's words.
#ifndef SSTRXK_RUNCTL_OPEN_FAILURE_TEXT_H_
#define SSTRXK_RUNCTL_OPEN_FAILURE_TEXT_H_

#include <filesystem>
#include <string>

// "Verzeichnis /x nicht vorhanden", "keine Schreibberechtigung in /x", ...
// for opening `path` that failed with `error` (errno, 0 when unknown).
std::string OpenFailureText(const std::filesystem::path& path, int error);

#endif  // SSTRXK_RUNCTL_OPEN_FAILURE_TEXT_H_
