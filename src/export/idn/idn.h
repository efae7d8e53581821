// The badge master file IDSTAMM: the full export (type code IDN) over every
// client schema, and the selective writer that the badge-change export calls
// with one badge number to append that badge's record to idstamm_upd.imp.
#ifndef SSTRXK_EXPORT_IDN_IDN_H_
#define SSTRXK_EXPORT_IDN_IDN_H_

#include "export/idn/idn_sql.h"
#include "runctl/export_run.h"
#include "runctl/job_result.h"
#include "runctl/selective_run.h"

// The job for type code IDN: 0 done, 1 file not opened, 2 database error.
JobResult Fill_IDSTAMM(ExportRun& run);

// Writes the records of badge `badge` of the run's client (the caller has
// switched the session schema and set the run's schema and client number)
// to the output path + "//idstamm_upd.imp"; the first call
// of a run replaces the file, later calls append. 0 done, 1 file not opened,
// 2 database error.
JobResult Fill_IDSTAMM_Upd(ExportRun& run, SelectiveRun& selective, const char* badge);

// Writes one badge record (367 characters and CR LF) to the run's file.
void Write_IDSTAMM(ExportRun& run, const IdnRow& row);

#endif  // SSTRXK_EXPORT_IDN_IDN_H_
