// The employee detail file (see mdt.h). The record is
// stated in export/mdt/mdt.h.
#include "export/mdt/mdt.h"

#include <cstdlib>

#include "runctl/job_frame.h"

namespace {

// The client's numbers, which the cursor does not deliver, and the status
// as the terminals take it.
void CompleteDetailDay(const ExportRun& run, MdtRow& row) {
  row.licence.Assign(run.client.licence.view());
  row.number.Assign(run.client.number.view());
  row.status.Assign(RecodeMdtStatus(row.status.c_str()).view());
}

long OpenDetailDays(const ExportRun& run, sql::Cursor& cursor, const char*) {
  return SQLOpenMdt(cursor, run.schema.c_str());
}

constexpr RecordCursor<MdtRow> kDetailDays{OpenDetailDays, "SQLOpenMdt",      SQLFetchMdt, "SQLFetchMdt",
                                           SQLCloseMdt,    CompleteDetailDay, Write_MDT};

bool DetailDaysOfClient(ExportRun& run) { return RunClientCursor(run, RecordSteps<kDetailDays>::kSteps); }

}  // namespace

FixedText<2> RecodeMdtStatus(const char* status) {
  switch (std::strtol(status, nullptr, 10)) {
    case 2: case 5: return FixedText<2>("2");
    case 3: case 7: case 9: case 10: return FixedText<2>("3");
    default: return FixedText<2>("0");
  }
}

void Write_MDT(ExportRun& run, const MdtRow& row) { WriteRecord(run, row); }

JobResult Fill_MDT(ExportRun& run) {
  return RunPerClientJob(run, {kOpenFailed, kFilling, kMdtClientLine, DetailDaysOfClient});
}
