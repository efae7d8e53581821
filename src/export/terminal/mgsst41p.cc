// The weekly plan file MGSST41P (see mgsst41p.h). The record is
// stated in export/sql/s41p_record.h.
#include "export/terminal/mgsst41p.h"

#include "export/terminal/selective_file.h"
#include "runctl/job_frame.h"
#include "runctl/run_log.h"
#include "runctl/run_state.h"

namespace {

constexpr RecordCursor<S41PRow> kAll{SQLOpenS41P, "Fehler in Fkt. SQLOpenS41P(). RC: %ld", SQLFetchS41P,
                                     "Fehler in Fkt. SQLFetchS41P(). RC: %ld", SQLCloseS41P, nullptr,
                                     Write_MGSST41P};

constexpr RecordCursor<S41PRow> kArea{nullptr, "Fehler in Fkt. SQLOpenS41P_Sel(). RC: %ld", SQLFetchS41P_Sel,
                                      "Fehler in Fkt. SQLFetchS41P_Sel(). RC: %ld", SQLCloseS41P_Sel, nullptr,
                                      Write_MGSST41P, SQLOpenS41P_Sel};

// The selective writer's records of one control area.
JobResult WriteArea(const char* control_area, const char* path) {
  return RunSelectiveCursor(path, RecordSteps<kArea>::kSteps, control_area);
}

}  // namespace

void Write_MGSST41P(const S41PRow& row) { WriteRecord(row); }

JobResult Fill_MGSST41P() { return RunOneCursorJob(kFilling, RecordSteps<kAll>::kSteps); }

JobResult Fill_MGSST41P_Upd(SelectiveRun& run, const char* control_area) {
  FixedText<300> path = SelectivePath("mgsst41p_upd.imp");
  if (!OpenSelectiveFile(path.c_str(), run.first_write.mgsst41p, kOpenFailed)) return JobResult::kFileNotOpened;
  if (DebugFlag == 1) {
    LogMessage("Importdatei: %s fuellen: Kontrollbereich: %s", path.c_str(), control_area);
  }
  return WriteAreaOnce(run.areas_41p, control_area, path.c_str(), WriteArea);
}
