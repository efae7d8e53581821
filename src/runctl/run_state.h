// The process-wide run state: everything a run keeps from start to end,
// set by run control and the client enumeration, read by the export jobs.
// One thread, one job per process, so plain globals serve.
#ifndef SSTRXK_RUNCTL_RUN_STATE_H_
#define SSTRXK_RUNCTL_RUN_STATE_H_

#include <memory>

#include "base/fixed_text.h"
#include "base/writable_file.h"
#include "db/client_cursor.h"

extern int DebugFlag;                 // 1: messages go to the console
extern FixedText<200> OutputPath;     // first argument: the file a full export writes
extern FixedText<21> CurrentSchema;   // schema put into schema-qualified statements
extern ClientRow CurrentClient;
extern double ProductVersion;         // 0.0 when none is found
extern FixedText<512> MessageBuffer;  // every message is formatted here first
extern FixedText<256> LogFileName;
extern FixedText<256> PreviousLogFileName;
extern std::unique_ptr<WritableFile> OutputFile;  // the interface file being written (staged_files.h)

// Puts every item back to its state at program start, and with it the last
// configuration lookup and the session's kept credentials (tests run many
// "processes" in one). The balance job's mapping and premium tables are set
// up anew by the job itself.
void ResetRunState();

#endif  // SSTRXK_RUNCTL_RUN_STATE_H_
