// sstrxk-counting: the export benchmark's copy of sstrxk. The same program,
// entered the same way, except that every connection's backend is wrapped in
// a counting decorator (counting_backend.h); at the end it writes the calls
// counted and the process's read system calls to the file SSTRXK_COUNT_FILE
// names (count_file.h). scripts/bench-exports.sh runs each export once more
// with it after timing the real program, so the counting layer never shows
// in the timings and never reaches the production program.
//
//   SSTRXK_COUNT_FILE=<file> sstrxk-counting <Dateiname> <Dateityp> [/D]
#include <cstdio>
#include <cstdlib>

#include "base/platform.h"
#include "base/stop_request.h"
#include "count_file.h"
#include "counting_connector.h"
#include "process_reads.h"
#include "program/dispatch.h"
#include "program/run_control.h"

int main(int argc, char** argv) {
  KeepFreedMemoryForReuse();
  InstallStopHandlers();
  // Static: the runtime's connection, which refers to it, lives past main.
  static bench::BackendCounts counts;
  bench::CountThroughRegisteredBackends(counts);
  int exit_code = RunProgram(argc, argv, ProductionDispatch());
  // Read before the report is written, so that its own writing does not
  // count; reading /proc/self/io itself adds a call or two.
  bench::ProcessReads reads = bench::ReadProcessReads();
  if (!bench::WriteCountFile(counts, reads)) {
    std::fprintf(stderr, "sstrxk-counting: the count file %s could not be written\n",
                 std::getenv(bench::kCountFileVariable));
  }
  return exit_code;
}
