// The client master file MNDSTAMM (see mnd.h). The record is
// stated in export/mnd/mnd.h.
#include "export/mnd/mnd.h"

#include "runctl/job_frame.h"

namespace {

long OpenClients(const ExportRun&, sql::Cursor& cursor, const char*) { return SQLOpen112Mnd(cursor); }

constexpr RecordCursor<MndRow> kClients{OpenClients,    "SQLOpen112Mnd", SQLFetch112Mnd, "SQLFetch112Mnd",
                                        SQLClose112Mnd, nullptr,         Write_MNDSTAMM};

}  // namespace

void Write_MNDSTAMM(ExportRun& run, const MndRow& row) { WriteRecord(run, row); }

JobResult Fill_MNDSTAMM(ExportRun& run) {
  return RunOneCursorJob(run, kFilling, RecordSteps<kClients>::kSteps);
}
