// What a process keeps from one run to the next, for the tests that run
// many "processes" in one. What a job works with travels in its ExportRun
// (export_run.h); the run log's state is the log's own (run_log.h).
#ifndef SSTRXK_RUNCTL_RUN_STATE_H_
#define SSTRXK_RUNCTL_RUN_STATE_H_

// Puts the run log back to its state at program start, and with it the last
// configuration lookup and the session's kept credentials. The balance
// job's mapping and premium tables are the job's own.
void ResetRunState();

#endif  // SSTRXK_RUNCTL_RUN_STATE_H_
