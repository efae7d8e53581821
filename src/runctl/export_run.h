// One run of the exporter: what run control sets up for the file type it
// was asked for and hands to the job, and the job to its frames and cursor
// steps. The database session stays one per process (db/sql_hlp.h).
#ifndef SSTRXK_RUNCTL_EXPORT_RUN_H_
#define SSTRXK_RUNCTL_EXPORT_RUN_H_

#include "base/fixed_text.h"
#include "db/client_cursor.h"
#include "runctl/staged_files.h"

struct ExportRun {
  // The first argument: the file a full export writes, the directory the
  // selective export writes its update files into.
  FixedText<200> output_path;
  // The interface files being written; what a failed attempt leaves there
  // is removed before the next.
  StagedFiles files;
  // The client whose records are written, and the schema put into
  // schema-qualified statements (the system schema outside the clients).
  ClientRow client;
  FixedText<21> schema{"VELORIUM"};
  double product_version = 0.0;  // 0.0 when none is found
};

#endif  // SSTRXK_RUNCTL_EXPORT_RUN_H_
