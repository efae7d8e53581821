// The employee detail file (see mitarbeiterdetail.h). The record is
// stated in export/sql/mdt_record.h.
#include "export/master/mitarbeiterdetail.h"

#include <cstdlib>

#include "runctl/job_frame.h"
#include "runctl/run_state.h"

namespace {

MdtRow g_row;

long OpenDetailDays() { return SQLOpenMdt(); }

long FetchAndWriteDetailDay() {
  g_row = MdtRow();
  long status = SQLFetchMdt(g_row);
  if (status != 0) return status;
  g_row.licence.Assign(CurrentClient.licence.view());
  g_row.number.Assign(CurrentClient.number.view());
  g_row.status.Assign(RecodeMdtStatus(g_row.status.c_str()).view());
  Write_MDT(g_row);
  return status;
}

void CloseDetailDays() { SQLCloseMdt(); }

bool DetailDaysOfClient() {
  static const CursorSteps kSteps{OpenDetailDays, "Fehler in Fkt. SQLOpenMdt(). RC: %ld", FetchAndWriteDetailDay,
                                  "Fehler in Fkt. SQLFetchMdt(). RC: %ld", CloseDetailDays};
  return RunClientCursor(kSteps);
}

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
