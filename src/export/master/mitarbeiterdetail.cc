// The employee detail file (see mitarbeiterdetail.h). The record is
// stated in export/sql/mdt_record.h.
#include "export/master/mitarbeiterdetail.h"

#include <cstdlib>

#include "runctl/job_frame.h"
#include "runctl/run_state.h"

namespace {

// The client's numbers, which the cursor does not deliver, and the status
// as the terminals take it.
void CompleteDetailDay(MdtRow& row) {
  row.licence.Assign(CurrentClient.licence.view());
  row.number.Assign(CurrentClient.number.view());
  row.status.Assign(RecodeMdtStatus(row.status.c_str()).view());
}

constexpr RecordCursor<MdtRow> kDetailDays{SQLOpenMdt, "Fehler in Fkt. SQLOpenMdt(). RC: %ld", SQLFetchMdt,
                                           "Fehler in Fkt. SQLFetchMdt(). RC: %ld", SQLCloseMdt, CompleteDetailDay,
                                           Write_MDT};

bool DetailDaysOfClient() { return RunClientCursor(RecordSteps<kDetailDays>::kSteps); }

}  // namespace

FixedText<2> RecodeMdtStatus(const char* status) {
  switch (std::strtol(status, nullptr, 10)) {
    case 2: case 5: return FixedText<2>("2");
    case 3: case 7: case 9: case 10: return FixedText<2>("3");
    default: return FixedText<2>("0");
  }
}

void Write_MDT(const MdtRow& row) { WriteRecord(row); }

JobResult Fill_MDT() {
  static const PerClientJob kJob{kOpenFailed, kFilling, nullptr, kMdtClientLine, DetailDaysOfClient};
  return RunPerClientJob(kJob);
}
