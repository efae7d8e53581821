// The badge permission-class file (see bkl.h). The record is
// stated in runctl/aswbkl_row.h.
#include "export/bkl/bkl.h"

#include <new>
#include <vector>

#include "db/sql_backend.h"
#include "export/common/selective_file.h"
#include "runctl/job_frame.h"
#include "runctl/run_log.h"

namespace {

// This adapter gives SQLOpenAswBkl the signature RecordCursor expects; the run and the last
// argument are not used.
long OpenAll(const ExportRun&, sql::Cursor& cursor, const char*) { return SQLOpenAswBkl(cursor); }

// This pairs the full export's open, fetch and close with their names for the error messages, and
// makes Write_AswBkl the row writer.
constexpr RecordCursor<AswBklRow> kAll{OpenAll,        "SQLOpenAswBkl", SQLFetchAswBkl, "SQLFetchAswBkl",
                                       SQLCloseAswBkl, nullptr,         Write_AswBkl};

}  // namespace

void Write_AswBkl(ExportRun& run, const AswBklRow& row) { WriteRecord(run, row); }

JobResult Fill_AswBkl(ExportRun& run) { return RunOneCursorJob(run, kFilling, RecordSteps<kAll>::kSteps); }

JobResult Fill_AswBklUpd(ExportRun& run, SelectiveRun& selective, const char* badge) {
  FixedText<300> path = SelectivePath(run, "aswbkl_upd.imp");
  // The first_write.aswbkl flag decides whether the file is replaced or appended to.
  if (!OpenSelectiveFile(run, path.c_str(), selective.first_write.aswbkl, kOpenFailed)) {
    return JobResult::kFileNotOpened;
  }
  LogMessage(kFilling, path.c_str());
  // Swapping with an empty vector frees the list's storage as well as emptying it.
  std::vector<AswBklRow>().swap(selective.classes);  // the list holds this badge's classes only
  sql::Cursor cursor;
  long status = SQLOpenAswBkl_Sel(cursor, badge);
  if (status != sql::kOk) {
    LogFailedCall("SQLOpenAswBkl_Sel", status);
    CloseOutputFile(run);
    return JobResult::kDatabaseError;
  }
  bool failed = false;
  for (;;) {
    // The list grows by one entry before each fetch; the entry is taken
    // back when the fetch delivers no row.
    try {
      // The list grows before the fetch, so a failed allocation comes before the row is written
      // and the file never holds a row the list lacks.
      selective.classes.emplace_back();
    } catch (const std::bad_alloc&) {
      // On no memory the list is emptied and the cursor and file are closed. FinishImport is
      // skipped, so no final message is logged.
      std::vector<AswBklRow>().swap(selective.classes);
      LogMessage("Fehler Speicherallokierung in Fill_AswBklUpd()!");
      SQLCloseAswBkl_Sel(cursor);
      CloseOutputFile(run);
      return JobResult::kNoMemory;
    }
    AswBklRow row;
    status = SQLFetchAswBkl_Sel(cursor, row);
    if (status != sql::kOk) {
      // This drops the entry added for this fetch. kNoData ends the loop normally; any other
      // status, kClassTooLong included, marks the run failed.
      selective.classes.pop_back();
      if (status != sql::kNoData) {
        LogFailedCall("SQLFetchAswBkl_Sel", status);
        failed = true;
      }
      break;
    }
    // The entry is filled only after a successful fetch, which keeps the list and the file in step
    // row by row.
    selective.classes.back() = row;
    Write_AswBkl(run, row);
  }
  SQLCloseAswBkl_Sel(cursor);
  CloseOutputFile(run);
  return FinishImport(run, failed, path.c_str());
}
