// The process-wide state of the run log: the debug mode, the message
// buffer and the log's names. What a job works with travels in its ExportRun
// (run.h).
#ifndef SSTRXK_RUNCTL_RUN_STATE_H_
#define SSTRXK_RUNCTL_RUN_STATE_H_

#include "base/fixed_text.h"

extern int DebugFlag;                 // 1: messages go to the console
extern FixedText<512> MessageBuffer;  // every message is formatted here first
extern FixedText<256> LogFileName;
extern FixedText<256> PreviousLogFileName;

// Puts every item back to its state at program start, and with it the last
// configuration lookup and the session's kept credentials (tests run many
// "processes" in one). The balance job's mapping and premium tables are set
// up anew by the job itself.
void ResetRunState();

#endif  // SSTRXK_RUNCTL_RUN_STATE_H_
