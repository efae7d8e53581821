// The employee status file (see mitarbeiterstatus.h); the record is stated
// in export/sql/mst_record.h.
#include "export/master/mitarbeiterstatus.h"

#include <cstdlib>

#include "runctl/job_frame.h"
#include "runctl/run_state.h"

namespace {

long OpenStatusEntries() { return SQLOpenMst(CurrentClient.number.c_str()); }

// The client's numbers, which the cursor does not deliver, and the status
// as the terminals take it.
void CompleteStatusEntry(MstRow& row) {
  row.licence.Assign(CurrentClient.licence.view());
  row.number.Assign(CurrentClient.number.view());
  row.status.Assign(RecodeMstStatus(row.status.c_str()).view());
}

constexpr RecordCursor<MstRow> kStatusEntries{OpenStatusEntries, "Fehler in Fkt. SQLOpenMst(). RC: %ld", SQLFetchMst,
                                              "Fehler in Fkt. SQLFetchMst(). RC: %ld", SQLCloseMst,
                                              CompleteStatusEntry, Write_MST};

bool StatusEntriesOfClient() { return RunClientCursor(RecordSteps<kStatusEntries>::kSteps); }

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
