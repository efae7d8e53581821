// The weekly plan file MGSST41P (see 41p.h). The record is
// stated in export/41p/41p.h.
#include "export/41p/41p.h"

#include "export/common/selective_file.h"
#include "runctl/job_frame.h"
#include "runctl/run_log.h"

namespace {

long OpenAll(const ExportRun&, sql::Cursor& cursor, const char*) { return SQLOpenS41P(cursor); }

long OpenArea(const ExportRun&, sql::Cursor& cursor, const char* control_area) {
  return SQLOpenS41P_Sel(cursor, control_area);
}

constexpr RecordCursor<S41PRow> kAll{OpenAll,      "SQLOpenS41P", SQLFetchS41P,  "SQLFetchS41P",
                                     SQLCloseS41P, nullptr,       Write_MGSST41P};

constexpr RecordCursor<S41PRow> kArea{OpenArea,           "SQLOpenS41P_Sel", SQLFetchS41P_Sel,
                                      "SQLFetchS41P_Sel", SQLCloseS41P_Sel,  nullptr,
                                      Write_MGSST41P};

// The selective writer's records of one control area.
JobResult WriteArea(ExportRun& run, SelectiveRun&, const char* control_area, const char* path) {
  return RunSelectiveCursor(run, path, RecordSteps<kArea>::kSteps, control_area);
}

}  // namespace

void Write_MGSST41P(ExportRun& run, const S41PRow& row) { WriteRecord(run, row); }

JobResult Fill_MGSST41P(ExportRun& run) { return RunOneCursorJob(run, kFilling, RecordSteps<kAll>::kSteps); }

JobResult Fill_MGSST41P_Upd(ExportRun& run, SelectiveRun& selective, const char* control_area) {
  FixedText<300> path = SelectivePath(run, "mgsst41p_upd.imp");
  if (!OpenSelectiveFile(run, path.c_str(), selective.first_write.mgsst41p, kOpenFailed)) {
    return JobResult::kFileNotOpened;
  }
  if (DebugFlag()) {
    LogMessage("Importdatei: %s fuellen: Kontrollbereich: %s", path.c_str(), control_area);
  }
  return WriteAreaOnce(run, selective, selective.areas_41p, control_area, path.c_str(), WriteArea);
}
