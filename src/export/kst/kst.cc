// The cost-centre file Kostenst (see kst.h). The record is
// stated in export/kst/kst.h.
#include "export/kst/kst.h"

#include "db/sql_backend.h"
#include "runctl/job_frame.h"

namespace {

long OpenCostCentres(const ExportRun& run, sql::Cursor& cursor, const char*) {
  return SQL_Open_Kst(cursor, run.schema.c_str());
}

// The client's numbers, which the cursor does not deliver.
void CompleteCostCentre(const ExportRun& run, KstRow& row) {
  row.client.Assign(run.client.number.view());
  row.licence.Assign(run.client.licence.view());
}

constexpr RecordCursor<KstRow> kCostCentres{OpenCostCentres, "SQL_Open_Kst", SQL_Fetch_Kst,
                                            "SQL_Fetch_Kst", SQL_Close_Kst,  CompleteCostCentre,
                                            Write_KST};

bool CostCentresOfClient(ExportRun& run) { return RunClientCursor(run, RecordSteps<kCostCentres>::kSteps); }

}  // namespace

void Write_KST(ExportRun& run, const KstRow& row) { WriteRecord(run, row); }

JobResult Fill_KST(ExportRun& run) {
  return RunPerClientJob(run, {kOpenFailed, kFilling, kClientLine, CostCentresOfClient});
}
