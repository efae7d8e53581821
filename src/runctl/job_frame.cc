// The export job frame (see job_frame.h). Interface files are written in
// binary mode with explicit CR LF line ends, so every platform writes the
// bytes the product's Windows hosts write, and under a temporary name until
// they are complete (staged_files.h).
#include "runctl/job_frame.h"

#include <algorithm>
#include <string>

#include "db/client_cursor.h"
#include "db/sql_hlp.h"
#include "db/sql_runtime.h"
#include "runctl/run_log.h"
#include "runctl/run_state.h"
#include "runctl/staged_files.h"

namespace {

// The reason follows the specified message on a line of its own.
// On standard error too: a scheduler's task output then says why the run
// failed without the log at hand.
void LogOpenFailure() { LogMessageAndStandardError("Grund: %.400s", StagedOpenFailure().c_str()); }

}  // namespace

bool OpenOutputFile(const char* open_failed) {
  if (!CreateStagedFile(OutputPath.c_str(), PutInPlace::kWhenFinished)) {
    LogMessage(open_failed, OutputPath.c_str());
    LogOpenFailure();
    return false;
  }
  return true;
}

bool OpenSelectiveFile(const char* path, bool& first_write, const char* open_failed) {
  bool opened = first_write ? CreateStagedFile(path, PutInPlace::kAllTogether) : ReopenStagedFile(path);
  if (!opened) {
    LogMessage(open_failed, path);
    LogOpenFailure();
    return false;
  }
  first_write = false;
  return true;
}

void CloseOutputFile() { CloseStaged(); }

namespace {

bool IsControlCharacter(char c) {
  unsigned char byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

}  // namespace

void WriteRecordLine(std::string_view record) {
  // A line end inside a stored text would start a record of its own in a
  // file that grants access; every control character becomes a blank, so
  // each record keeps its one line and its width.
  if (std::any_of(record.begin(), record.end(), IsControlCharacter)) {
    std::string clean(record);
    std::replace_if(clean.begin(), clean.end(), IsControlCharacter, ' ');
    WriteStaged(clean);
  } else {
    WriteStaged(record);
  }
  WriteStaged("\r\n");
}

JobResult FinishImport(bool failed, const char* path) {
  if (!failed && !FinishStagedFile(path)) {
    LogMessage(kWriteFailed, path);
    LogMessage("Import %s fehlgeschlagen.", path);
    return JobResult::kFileNotOpened;
  }
  if (failed) {
    LogMessage("Import %s fehlgeschlagen.", path);
    return JobResult::kDatabaseError;
  }
  LogMessage("Import %s fertig.", path);
  return JobResult::kDone;
}

namespace {

// Fetches and writes rows until 1403 (true) or an error (logged, false).
bool FetchAll(const CursorSteps& steps) {
  for (;;) {
    long status = steps.fetch_and_write();
    if (status == sql::kNoData) return true;
    if (status != sql::kOk) {
      if (steps.fetch_message != nullptr) LogMessage(steps.fetch_message, status);
      return false;
    }
  }
}

}  // namespace

JobResult RunOneCursorJob(const char* filling_message, const CursorSteps& steps) {
  if (!OpenOutputFile()) return JobResult::kFileNotOpened;
  LogMessage(filling_message, OutputPath.c_str());
  return RunSelectiveCursor(OutputPath.c_str(), steps, "");
}

FixedText<300> SelectivePath(const char* name) {
  FixedText<300> path;
  path.Format("%s//%s", OutputPath.c_str(), name);
  return path;
}

// The full job with one cursor runs the same frame on its interface file.
JobResult RunSelectiveCursor(const char* path, const CursorSteps& steps, const char* key) {
  long status = steps.open(key);
  if (status != sql::kOk) {
    LogMessage(steps.open_message, status);
    CloseOutputFile();
    return JobResult::kDatabaseError;
  }
  bool failed = !FetchAll(steps);
  steps.close();
  CloseOutputFile();
  return FinishImport(failed, path);
}

bool RunClientCursor(const CursorSteps& steps) {
  long status = steps.open("");
  if (status != sql::kOk) {
    LogMessage(steps.open_message, status);
    return false;
  }
  bool ok = FetchAll(steps);
  steps.close();
  return ok;
}

JobResult RunPerClientJob(const PerClientJob& job) {
  if (!OpenOutputFile(job.open_failed)) return JobResult::kFileNotOpened;
  LogMessage(job.filling_message, OutputPath.c_str());
  if (job.before_clients != nullptr) job.before_clients();
  long status = SQLOpenVls112Mnd();
  if (status != sql::kOk) {
    LogMessage("Fehler in Fkt. SQLOpenVls112Mnd(). RC: %ld", status);
    CloseOutputFile();
    return JobResult::kDatabaseError;
  }
  bool failed = false;
  for (;;) {
    CurrentClient = ClientRow();
    status = SQLFetchVls112Mnd(CurrentClient);
    if (status == sql::kNoData) break;
    if (status != sql::kOk) {
      LogMessage("Fehler in Fkt. SQLFetchVls112Mnd(). RC: %ld", status);
      failed = true;
      break;
    }
    // A failed switch would leave the previous client's schema current, and
    // the unqualified lookups would read its rows for this client.
    int switched = dbSetSchema(CurrentClient.schema.c_str());
    CurrentSchema.Assign(CurrentClient.schema.view());
    LogMessage(job.client_line, CurrentSchema.c_str(), CurrentClient.licence.c_str(),
               CurrentClient.number.c_str());
    if (switched != sql::kOk) {
      LogMessage(kSchemaSwitchFailed, static_cast<long>(switched));
      failed = true;
      break;
    }
    if (!job.client_step()) {
      failed = true;
      break;
    }
  }
  SQLCloseVls112Mnd();
  CloseOutputFile();
  return FinishImport(failed, OutputPath.c_str());
}
