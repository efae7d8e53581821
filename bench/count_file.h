// The counting program's report: one line of name=value pairs, written at
// the end of a run to the file that SSTRXK_COUNT_FILE names, for
// scripts/bench-exports.sh to read by name:
//   executions=N commands=N opens=N lookups=N fetches=N describes=N syscr=N rchar=N
// (see counting_backend.h for what each counts; syscr and rchar read "-"
// where the system does not account them).
#ifndef SSTRXK_BENCH_COUNT_FILE_H_
#define SSTRXK_BENCH_COUNT_FILE_H_

#include <string>

#include "counting_backend.h"
#include "process_reads.h"

namespace bench {

inline constexpr char kCountFileVariable[] = "SSTRXK_COUNT_FILE";

// The report's line, without its line end.
std::string CountLine(const BackendCounts& counts, const ProcessReads& reads);

// Writes the line to the file SSTRXK_COUNT_FILE names, replacing it. True
// when it is written or the variable is unset or empty (no report asked for).
bool WriteCountFile(const BackendCounts& counts, const ProcessReads& reads);

}  // namespace bench

#endif  // SSTRXK_BENCH_COUNT_FILE_H_
