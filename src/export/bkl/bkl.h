// The badge permission-class file: one record per badge and permission
// class valid today. The full export (type code BKL) writes every badge; the
// selective writer writes one badge's classes and collects them for the
// selective export.
#ifndef SSTRXK_EXPORT_BKL_BKL_H_
#define SSTRXK_EXPORT_BKL_BKL_H_

#include "export/bkl/bkl_sql.h"
#include "runctl/export_run.h"
#include "runctl/job_result.h"
#include "runctl/selective_run.h"

// The job for type code BKL, writing the run's output path: 0 done, 1 file not
// opened, 2 database error.
JobResult Fill_AswBkl(ExportRun& run);

// Adds the classes of `badge` to the output path + "//aswbkl_upd.imp" (replaced
// by the first call of a selective export, appended to afterwards) and puts
// them, in file order, into `selective.classes` (emptied first). 0 done, 1 file
// not opened, 2 database error, 3 no memory for the list (the list is then
// empty). On 0 and 2 the list holds the rows written.
JobResult Fill_AswBklUpd(ExportRun& run, SelectiveRun& selective, const char* badge);

// Writes one record (66 characters, "x", CR LF) to the run's file.
void Write_AswBkl(ExportRun& run, const AswBklRow& row);

#endif  // SSTRXK_EXPORT_BKL_BKL_H_
