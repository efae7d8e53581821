// The cost-centre file Kostenst (type code KST): for every client, one record
// per cost centre of the client's schema that is not retired.
#ifndef SSTRXK_EXPORT_KST_KST_H_
#define SSTRXK_EXPORT_KST_KST_H_

#include "export/kst/kst_sql.h"
#include "runctl/export_run.h"
#include "runctl/job_result.h"

// The job for type code KST: 0 done, 1 file not opened, 2 database error.
JobResult Fill_KST(ExportRun& run);

// Writes one cost-centre record (135 characters and CR LF) to the run's file.
void Write_KST(ExportRun& run, const KstRow& row);

#endif  // SSTRXK_EXPORT_KST_KST_H_
