// The badge permission-class file (see aswbkl.h). The record is
// stated in runctl/aswbkl_row.h.
#include "export/terminal/aswbkl.h"

#include <new>
#include <vector>

#include "db/sql_backend.h"
#include "export/terminal/selective_file.h"
#include "runctl/job_frame.h"
#include "runctl/run_log.h"
#include "runctl/run_state.h"

namespace {

constexpr RecordCursor<AswBklRow> kAll{SQLOpenAswBkl, "Fehler in Fkt. SQLOpenAswBkl(). RC: %ld", SQLFetchAswBkl,
                                       "Fehler in Fkt. SQLFetchAswBkl(). RC: %ld", SQLCloseAswBkl, nullptr,
                                       Write_AswBkl};

}  // namespace

void Write_AswBkl(const AswBklRow& row) { WriteRecord(row); }

JobResult Fill_AswBkl() { return RunOneCursorJob(kFilling, RecordSteps<kAll>::kSteps); }

JobResult Fill_AswBklUpd(SelectiveRun& run, const char* badge) {
  FixedText<300> path = SelectivePath("aswbkl_upd.imp");
  if (!OpenSelectiveFile(path.c_str(), run.first_write.aswbkl, kOpenFailed)) return JobResult::kFileNotOpened;
  LogMessage(kFilling, path.c_str());
  std::vector<AswBklRow>().swap(run.classes);  // the list holds this badge's classes only
  long status = SQLOpenAswBkl_Sel(badge);
  if (status != sql::kOk) {
    LogMessage("Fehler in Fkt. SQLOpenAswBkl_Sel(). RC: %ld", status);
    CloseOutputFile();
    return JobResult::kDatabaseError;
  }
  bool failed = false;
  for (;;) {
    // The list grows by one entry before each fetch; the entry is taken
    // back when the fetch delivers no row.
    try {
      run.classes.emplace_back();
    } catch (const std::bad_alloc&) {
      std::vector<AswBklRow>().swap(run.classes);
      LogMessage("Fehler Speicherallokierung in Fill_AswBklUpd()!");
      SQLCloseAswBkl_Sel();
      CloseOutputFile();
      return JobResult::kNoMemory;
    }
    AswBklRow row;
    status = SQLFetchAswBkl_Sel(row);
    if (status != sql::kOk) {
      run.classes.pop_back();
      if (status != sql::kNoData) {
        LogMessage("Fehler in Fkt. SQLFetchAswBkl_Sel(). RC: %ld", status);
        failed = true;
      }
      break;
    }
    run.classes.back() = row;
    Write_AswBkl(row);
  }
  SQLCloseAswBkl_Sel();
  CloseOutputFile();
  return FinishImport(failed, path.c_str());
}
