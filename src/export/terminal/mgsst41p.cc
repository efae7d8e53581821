// The weekly plan file MGSST41P (see mgsst41p.h). The record is
// stated in export/sql/s41p_record.h.
#include "export/terminal/mgsst41p.h"

#include "export/terminal/selective_file.h"
#include "runctl/job_frame.h"
#include "runctl/run_log.h"
#include "runctl/run_state.h"

namespace {

S41PRow g_row;
const char* g_control_area = "";

long FetchAndWrite(long (*fetch)(S41PRow&)) {
  g_row = S41PRow();
  long status = fetch(g_row);
  if (status == 0) Write_MGSST41P(g_row);
  return status;
}

long OpenAll() { return SQLOpenS41P(); }
long FetchAndWriteAll() { return FetchAndWrite(SQLFetchS41P); }
void CloseAll() { SQLCloseS41P(); }

long OpenArea() { return SQLOpenS41P_Sel(g_control_area); }
long FetchAndWriteArea() { return FetchAndWrite(SQLFetchS41P_Sel); }
void CloseArea() { SQLCloseS41P_Sel(); }

// The selective writer's records of one control area.
JobResult WriteArea(const char* control_area, const char* path) {
  g_control_area = control_area;
  static const CursorSteps kSteps{OpenArea, "Fehler in Fkt. SQLOpenS41P_Sel(). RC: %ld", FetchAndWriteArea,
                                  "Fehler in Fkt. SQLFetchS41P_Sel(). RC: %ld", CloseArea};
  return RunSelectiveCursor(path, kSteps);
}

}  // namespace

void Write_MGSST41P(const S41PRow& row) { WriteRecord(row); }

JobResult Fill_MGSST41P() {
  static const CursorSteps kSteps{OpenAll, "Fehler in Fkt. SQLOpenS41P(). RC: %ld", FetchAndWriteAll,
                                  "Fehler in Fkt. SQLFetchS41P(). RC: %ld", CloseAll};
  return RunOneCursorJob(kFilling, kSteps);
}

JobResult Fill_MGSST41P_Upd(const char* control_area) {
  FixedText<300> path = SelectivePath("mgsst41p_upd.imp");
  if (!OpenSelectiveFile(path.c_str(), FirstWrite.mgsst41p, kOpenFailed)) return JobResult::kFileNotOpened;
  if (DebugFlag == 1) {
    LogMessage("Importdatei: %s fuellen: Kontrollbereich: %s", path.c_str(), control_area);
  }
  static WrittenAreas written;
  return WriteAreaOnce(written, control_area, path.c_str(), WriteArea);
}
