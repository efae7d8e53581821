// Test support for the terminal exports' unit tests, on top of ExportTestDb:
// a table of failures of an export's full job and selective writer, each run
// on a fresh run state against the database's FaultBackend, and the
// selective writer's failure to open its file in a missing directory.
#ifndef SSTRXK_TESTS_SUPPORT_TERMINAL_FAILURES_FOR_TEST_H_
#define SSTRXK_TESTS_SUPPORT_TERMINAL_FAILURES_FOR_TEST_H_

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "export_test_db.h"
#include "fault_backend_for_test.h"
#include "runctl/export_run.h"
#include "runctl/job_result.h"
#include "runctl/selective_run.h"

namespace terminal_test {

// One failure of a terminal export's full job or selective writer.
struct FailureCase {
  const char* name;
  bool selective;  // the selective writer, else the full job
  Fault fault;
  JobResult result;
  std::string file;                    // the bytes of the file written
  std::vector<std::string> last_log;   // the last messages logged
  std::vector<std::string> list = {};  // selective only, when `list` is given
};

// What differs between the exports whose failures ExpectFailures runs.
struct FailureTarget {
  JobResult (*full)(ExportRun&);                                   // the full job
  std::filesystem::path full_file;                                 // its output path
  JobResult (*selective)(ExportRun&, SelectiveRun&, const char*);  // the selective writer
  std::string upd;                                                 // its update file's name
  const char* argument;                                            // its argument in the cases
  const char* missing_argument;                                    // its argument with the directory missing
  bool FirstWriteFlags::*first_write;                              // its first-write flag
  std::function<std::vector<std::string>()> list = {};             // compared with FailureCase::list
};

// Runs each case of `target` in `test` on a fresh run state, then the
// selective writer with its directory missing: result 1, and the
// first-write flag stays set.
void ExpectFailures(ExportTestDb& test, const FailureTarget& target, const std::vector<FailureCase>& cases);

}  // namespace terminal_test

#endif  // SSTRXK_TESTS_SUPPORT_TERMINAL_FAILURES_FOR_TEST_H_
