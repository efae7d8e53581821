// The cost-centre file Kostenst (see kostenst.h). The record is
// stated in export/sql/kst_record.h.
#include "export/master/kostenst.h"

#include "db/sql_backend.h"
#include "runctl/job_frame.h"
#include "runctl/run_state.h"

namespace {

KstRow g_row;

long OpenCostCentres() { return SQL_Open_Kst(); }

long FetchAndWriteCostCentre() {
  g_row = KstRow();
  long status = SQL_Fetch_Kst(g_row);
  if (status != sql::kOk) return status;
  g_row.client.Assign(CurrentClient.number.view());
  g_row.licence.Assign(CurrentClient.licence.view());
  Write_KST(g_row);
  return status;
}

void CloseCostCentres() { SQL_Close_Kst(); }

bool CostCentresOfClient() {
  static const CursorSteps kSteps{OpenCostCentres, "Fehler in Fkt. SQL_Open_Kst(). RC: %ld",
                                  FetchAndWriteCostCentre, "Fehler in Fkt. SQL_Fetch_Kst(). RC: %ld",
                                  CloseCostCentres};
  return RunClientCursor(kSteps);
}

}  // namespace

void Write_KST(const KstRow& row) { WriteRecord(row); }

JobResult Fill_KST() {
  static const PerClientJob kJob{kOpenFailed, kFilling, nullptr, kClientLine, CostCentresOfClient};
  return RunPerClientJob(kJob);
}
