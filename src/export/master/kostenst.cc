// The cost-centre file Kostenst (see kostenst.h). The record is
// stated in export/sql/kst_record.h.
#include "export/master/kostenst.h"

#include "db/sql_backend.h"
#include "runctl/job_frame.h"
#include "runctl/run_state.h"

namespace {

// The client's numbers, which the cursor does not deliver.
void CompleteCostCentre(KstRow& row) {
  row.client.Assign(CurrentClient.number.view());
  row.licence.Assign(CurrentClient.licence.view());
}

constexpr RecordCursor<KstRow> kCostCentres{SQL_Open_Kst, "Fehler in Fkt. SQL_Open_Kst(). RC: %ld", SQL_Fetch_Kst,
                                            "Fehler in Fkt. SQL_Fetch_Kst(). RC: %ld", SQL_Close_Kst,
                                            CompleteCostCentre, Write_KST};

bool CostCentresOfClient() { return RunClientCursor(RecordSteps<kCostCentres>::kSteps); }

}  // namespace

void Write_KST(const KstRow& row) { WriteRecord(row); }

JobResult Fill_KST() {
  static const PerClientJob kJob{kOpenFailed, kFilling, nullptr, kClientLine, CostCentresOfClient};
  return RunPerClientJob(kJob);
}
