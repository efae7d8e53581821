// The permission file MGSST35P: one record per terminal, permission class,
// reader, control area, time zone and booking flag. The full export (type
// code 35P) and the selective writer for one control area share one cursor
// loop and one record writer.
#ifndef SSTRXK_EXPORT_35P_35P_H_
#define SSTRXK_EXPORT_35P_35P_H_

#include "export/35p/35p_sql.h"
#include "runctl/export_run.h"
#include "runctl/job_result.h"
#include "runctl/selective_run.h"

// The job for type code 35P, writing the run's output path: 0 done, 1 file not
// opened, 2 database error.
JobResult Fill_MGSST35P(ExportRun& run);

// Adds the records of control area `control_area` to the output path +
// "//mgsst35p_upd.imp" (replaced by the first call of a selective export,
// appended to afterwards): 0 done, 1 file not opened, 2 database error.
JobResult Fill_MGSST35P_Upd(ExportRun& run, SelectiveRun& selective, const char* control_area);

// Writes one record (281 characters, "x", CR LF) to the run's file.
void Write_MGSST35P(ExportRun& run, const S35PRow& row);

#endif  // SSTRXK_EXPORT_35P_35P_H_
