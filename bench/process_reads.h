// The read system calls of the process so far, as Linux accounts them in
// /proc/self/io: for the export benchmark, which sets the reads a run makes
// (the embedded database's page reads among them) beside its statements.
#ifndef SSTRXK_BENCH_PROCESS_READS_H_
#define SSTRXK_BENCH_PROCESS_READS_H_

#include <cstdint>

namespace bench {

struct ProcessReads {
  bool known = false;       // false without /proc/self/io (another system,
                            // or a kernel without task I/O accounting)
  std::uint64_t calls = 0;  // syscr: read, pread, readv and their kin
  std::uint64_t bytes = 0;  // rchar: the bytes those calls returned, page
                            // cache or not
};

ProcessReads ReadProcessReads();

}  // namespace bench

#endif  // SSTRXK_BENCH_PROCESS_READS_H_
