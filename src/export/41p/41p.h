// The weekly plan file MGSST41P: the weekly time plans of the terminals for
// the coming seven days, one record per interval. The full export (type
// code 41P) and the selective writer for one control area share one cursor
// loop and one record writer.
#ifndef SSTRXK_EXPORT_41P_41P_H_
#define SSTRXK_EXPORT_41P_41P_H_

#include "export/41p/41p_sql.h"
#include "runctl/export_run.h"
#include "runctl/job_result.h"
#include "runctl/selective_run.h"

// The job for type code 41P, writing the run's output path: 0 done, 1 file not
// opened, 2 database error.
JobResult Fill_MGSST41P(ExportRun& run);

// Adds the records of control area `control_area` to the output path +
// "//mgsst41p_upd.imp" (replaced by the first call of a selective export,
// appended to afterwards): 0 done, 1 file not opened, 2 database error.
JobResult Fill_MGSST41P_Upd(ExportRun& run, SelectiveRun& selective, const char* control_area);

// Writes one record (277 characters, "x", CR LF) to the run's file.
void Write_MGSST41P(ExportRun& run, const S41PRow& row);

#endif  // SSTRXK_EXPORT_41P_41P_H_
