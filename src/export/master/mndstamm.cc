// The client master file MNDSTAMM (see mndstamm.h). The record is
// stated in export/sql/mnd_record.h.
#include "export/master/mndstamm.h"

#include "runctl/job_frame.h"

namespace {

MndRow g_row;

long OpenClients() { return SQLOpen112Mnd(); }

long FetchAndWriteClient() {
  g_row = MndRow();
  long status = SQLFetch112Mnd(g_row);
  if (status == 0) Write_MNDSTAMM(g_row);
  return status;
}

void CloseClients() { SQLClose112Mnd(); }

}  // namespace

void Write_MNDSTAMM(const MndRow& row) { WriteRecord(row); }

JobResult Fill_MNDSTAMM() {
  static const CursorSteps kSteps{OpenClients, "Fehler in Fkt. SQLOpen112Mnd(). RC: %ld", FetchAndWriteClient,
                                  "Fehler in Fkt. SQLFetch112Mnd(). RC: %ld", CloseClients};
  return RunOneCursorJob(kFilling, kSteps);
}
