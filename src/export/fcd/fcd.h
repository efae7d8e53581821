// The function-code file Funktionscodes (type code FCD): for every client,
// one record per function code of the client's schema that is marked for the
// terminals.
#ifndef SSTRXK_EXPORT_FCD_FCD_H_
#define SSTRXK_EXPORT_FCD_FCD_H_

#include "export/fcd/fcd_sql.h"
#include "runctl/export_run.h"
#include "runctl/job_result.h"

// The job for type code FCD: 0 done, 1 file not opened, 2 database error.
JobResult Fill_FCD(ExportRun& run);

// Writes one function-code record (76 characters and CR LF) to the run's file.
void Write_FCD(ExportRun& run, const FcdRow& row);

#endif  // SSTRXK_EXPORT_FCD_FCD_H_
