// The client master file MNDSTAMM: one record per client of the product's
// client table, from the system schema.
#ifndef SSTRXK_EXPORT_MND_MND_H_
#define SSTRXK_EXPORT_MND_MND_H_

#include "export/mnd/mnd_sql.h"
#include "runctl/export_run.h"
#include "runctl/job_result.h"

// The job for type code MND: 0 done, 1 file not opened, 2 database error.
JobResult Fill_MNDSTAMM(ExportRun& run);

// Writes one client record (130 characters and CR LF) to the run's file.
void Write_MNDSTAMM(ExportRun& run, const MndRow& row);

#endif  // SSTRXK_EXPORT_MND_MND_H_
