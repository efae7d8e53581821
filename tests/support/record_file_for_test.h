// Test support: catches what a record writer writes to its run's file.
#ifndef SSTRXK_TESTS_SUPPORT_RECORD_FILE_FOR_TEST_H_
#define SSTRXK_TESTS_SUPPORT_RECORD_FILE_FOR_TEST_H_

#include <string>

#include "file_contents.h"
#include "runctl/export_run.h"
#include "temp_dir.h"

// Runs `write(run)` with the run's file open in a directory of its own;
// returns the bytes written.
template <typename Write>
std::string CaptureRecords(Write write) {
  ScopedTempDir dir("sstrxk_records_");
  const std::string path = (dir.path() / "records.imp").string();
  ExportRun run;
  if (!run.files.Create(path.c_str(), PutInPlace::kWhenFinished)) return "(not opened)";
  write(run);
  if (!run.files.Finish(path.c_str())) return "(not finished)";
  return ReadWholeFile(path);
}

// `text` filled with blanks to `width`.
inline std::string Pad(const std::string& text, std::size_t width) {
  return text.size() < width ? text + std::string(width - text.size(), ' ') : text;
}

#endif  // SSTRXK_TESTS_SUPPORT_RECORD_FILE_FOR_TEST_H_
