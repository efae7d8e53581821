// The table that maps a file type code to its export job.
#ifndef SSTRXK_PROGRAM_DISPATCH_H_
#define SSTRXK_PROGRAM_DISPATCH_H_

#include <span>

#include "runctl/export_run.h"
#include "runctl/job_result.h"

// An export job: the run in, a result out; run control tries again after
// any result but kDone, reconnecting first after kDatabaseError.
using ExportJob = JobResult (*)(ExportRun& run);
// The selective export: the run and the download key in, a result out.
using SelectiveJob = JobResult (*)(ExportRun& run, const char* key);

struct JobEntry {
  const char* code;  // three characters, upper case
  ExportJob job;     // nullptr while the file type is not built yet
  // The type as the usage text lists it ("20p  f. Datei MGSST20P").
  const char* usage = nullptr;
};

struct DispatchTable {
  std::span<const JobEntry> jobs;
  SelectiveJob selective;  // nullptr while not built yet
};

// The file types of the program, in the order the usage text lists them,
// and the selective export.
const DispatchTable& ProductionDispatch();

// What the type code selects: the entry whose code matches the first three
// characters (in table order); otherwise, for a code of exactly 14
// characters, the selective export. `job` / `selective` are set accordingly;
// false when the type code selects nothing that exists.
bool Dispatch(const char* type_code, const DispatchTable& table, ExportJob& job, SelectiveJob& selective);

#endif  // SSTRXK_PROGRAM_DISPATCH_H_
