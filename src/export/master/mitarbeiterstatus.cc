// The employee status file (see mitarbeiterstatus.h); the record is stated
// in export/sql/mst_record.h.
#include "export/master/mitarbeiterstatus.h"

#include <cstdlib>

#include "runctl/job_frame.h"
#include "runctl/run_state.h"

namespace {

MstRow g_row;

long OpenStatusEntries() { return SQLOpenMst(CurrentClient.number.c_str()); }

long FetchAndWriteStatusEntry() {
  g_row = MstRow();
  long status = SQLFetchMst(g_row);
  if (status != 0) return status;
  g_row.licence.Assign(CurrentClient.licence.view());
  g_row.number.Assign(CurrentClient.number.view());
  g_row.status.Assign(RecodeMstStatus(g_row.status.c_str()).view());
  Write_MST(g_row);
  return status;
}

void CloseStatusEntries() { SQLCloseMst(); }

bool StatusEntriesOfClient() {
  static const CursorSteps kSteps{OpenStatusEntries, "Fehler in Fkt. SQLOpenMst(). RC: %ld",
                                  FetchAndWriteStatusEntry, "Fehler in Fkt. SQLFetchMst(). RC: %ld",
                                  CloseStatusEntries};
  return RunClientCursor(kSteps);
}

}  // namespace

FixedText<2> RecodeMstStatus(const char* status) {
  switch (std::strtol(status, nullptr, 10)) {
    case 8: case 11: case 12: return FixedText<2>("4");
    case 9: case 14: case 15: return FixedText<2>("7");
    case 10: return FixedText<2>("3");
    case 13: return FixedText<2>("6");
    default: return FixedText<2>(status);
  }
}

void Write_MST(const MstRow& row) { WriteRecord(row); }

JobResult Fill_MST() {
  static const PerClientJob kJob{kOpenFailedStop, kFilling, nullptr, kClientLine, StatusEntriesOfClient};
  return RunPerClientJob(kJob);
}
