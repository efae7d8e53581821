// The time-zone plan file MGSST20P: for every terminal, reader and weekday
// of the coming seven days, the time zones of that reader on that weekday
// with their opening intervals. The full export (type code 20P) and the
// selective writer for one control area share one nested cursor walk.
#ifndef SSTRXK_EXPORT_20P_20P_H_
#define SSTRXK_EXPORT_20P_20P_H_

#include "export/20p/20p_sql.h"
#include "runctl/export_run.h"
#include "runctl/job_result.h"
#include "runctl/selective_run.h"

// The job for type code 20P, writing the run's output path: 0 done, 1 file not
// opened, 2 database error.
JobResult Fill_MGSST20P(ExportRun& run);

// Adds the records of control area `control_area` to the output path +
// "//mgsst20p_upd.imp" (replaced by the first call of a selective export,
// appended to afterwards): 0 done, 1 file not opened, 2 database error.
JobResult Fill_MGSST20P_Upd(ExportRun& run, SelectiveRun& selective, const char* control_area);

// Writes one record (271 characters, "x", CR LF) to the run's file.
void Write_MGSST20P(ExportRun& run, const S20PRow& row);

#endif  // SSTRXK_EXPORT_20P_20P_H_
