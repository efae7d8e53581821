// The outcome of a job's database call, handed up to the frame that logs
// it: the call's status and the name the log gives the call. A step does
// not log its own failure; the frame that ends the job logs it once, as
// "Fehler in Fkt. <operation>(). RC: <code>".
#ifndef SSTRXK_RUNCTL_CALL_STATUS_H_
#define SSTRXK_RUNCTL_CALL_STATUS_H_

#include "db/sql_backend.h"

struct CallStatus {
  long code = sql::kOk;
  const char* operation = "";  // "SQLFetchIDS": the function that failed

  bool ok() const { return code == sql::kOk; }
  // The end of a cursor's rows (1403) is no failure.
  bool at_end() const { return code == sql::kNoData; }
  bool failed() const { return !ok() && !at_end(); }
};

#endif  // SSTRXK_RUNCTL_CALL_STATUS_H_
