// The process-wide run state: everything a run keeps from start to end,
// set by run control and the client enumeration, read by the export jobs.
// One thread, one job per process, so plain globals serve.
#ifndef SSTRXK_RUNCTL_RUN_STATE_H_
#define SSTRXK_RUNCTL_RUN_STATE_H_

#include <memory>
#include <vector>

#include "base/fixed_text.h"
#include "base/writable_file.h"
#include "db/client_cursor.h"
#include "runctl/aswbkl_row.h"

// The first-write flags of the selective update files: set at start, each
// cleared by its writer's first successful open.
struct FirstWriteFlags {
  bool idstamm = true;
  bool aswbkl = true;
  bool mgsst20p = true;
  bool mgsst35p = true;
  bool mgsst41p = true;
};

extern int DebugFlag;                 // 1: messages go to the console
extern FixedText<200> OutputPath;     // first argument: the file a full export writes
extern FixedText<21> CurrentSchema;   // schema put into schema-qualified statements
extern ClientRow CurrentClient;
extern double ProductVersion;         // 0.0 when none is found
extern FixedText<512> MessageBuffer;  // every message is formatted here first
extern FixedText<256> LogFileName;
extern FixedText<256> PreviousLogFileName;
extern std::unique_ptr<WritableFile> OutputFile;  // the interface file being written (staged_files.h)
extern FirstWriteFlags FirstWrite;
// The permission classes of one badge: filled by the selective BKL writer,
// read and released by the selective export after every queue row.
extern std::vector<AswBklRow> AswBklList;

// Puts every item back to its state at program start, and with it the last
// configuration lookup and the session's kept credentials (tests run many
// "processes" in one). The balance job's mapping and premium tables are set
// up anew by the job itself.
void ResetRunState();

#endif  // SSTRXK_RUNCTL_RUN_STATE_H_
