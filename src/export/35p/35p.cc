// The permission file MGSST35P (see 35p.h). The record is
// stated in export/35p/35p.h.
#include "export/35p/35p.h"

#include <cstdlib>

#include "export/common/selective_file.h"
#include "runctl/job_frame.h"
#include "runctl/run_log.h"

namespace {

// The booking flag as the terminals take it: "1" when the fetched digit is
// 1, "0" for every other value.
void ApplyBookingFlag(const ExportRun&, S35PRow& row) {
  row.Zeitbuchung_erlaubt.Assign(std::atoi(row.Zeitbuchung_erlaubt.c_str()) == 1 ? "1" : "0");
}

long OpenAll(const ExportRun&, sql::Cursor& cursor, const char*) { return SQLOpenS35P(cursor); }

long OpenArea(const ExportRun&, sql::Cursor& cursor, const char* control_area) {
  return SQLOpenS35P_Sel(cursor, control_area);
}

constexpr RecordCursor<S35PRow> kAll{OpenAll,      "SQLOpenS35P",    SQLFetchS35P,  "SQLFetchS35P",
                                     SQLCloseS35P, ApplyBookingFlag, Write_MGSST35P};

constexpr RecordCursor<S35PRow> kArea{OpenArea,           "SQLOpenS35P_Sel", SQLFetchS35P_Sel,
                                      "SQLFetchS35P_Sel", SQLCloseS35P_Sel,  ApplyBookingFlag,
                                      Write_MGSST35P};

// The selective writer's records of one control area.
JobResult WriteArea(ExportRun& run, SelectiveRun&, const char* control_area, const char* path) {
  return RunSelectiveCursor(run, path, RecordSteps<kArea>::kSteps, control_area);
}

}  // namespace

void Write_MGSST35P(ExportRun& run, const S35PRow& row) { WriteRecord(run, row); }

JobResult Fill_MGSST35P(ExportRun& run) { return RunOneCursorJob(run, kFilling, RecordSteps<kAll>::kSteps); }

JobResult Fill_MGSST35P_Upd(ExportRun& run, SelectiveRun& selective, const char* control_area) {
  FixedText<300> path = SelectivePath(run, "mgsst35p_upd.imp");
  if (!OpenSelectiveFile(run, path.c_str(), selective.first_write.mgsst35p, kOpenFailed)) {
    return JobResult::kFileNotOpened;
  }
  LogMessage("Importdatei: %s fuellen: Kontrollbereich: %s", path.c_str(), control_area);
  return WriteAreaOnce(run, selective, selective.areas_35p, control_area, path.c_str(), WriteArea);
}
