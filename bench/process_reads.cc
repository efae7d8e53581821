// ReadProcessReads (see process_reads.h).
#include "process_reads.h"

#include <fstream>
#include <string>

namespace bench {

ProcessReads ReadProcessReads() {
  ProcessReads reads;
  std::ifstream io("/proc/self/io");
  bool have_calls = false;
  bool have_bytes = false;
  std::string name;
  std::uint64_t value = 0;
  while (io >> name >> value) {
    if (name == "syscr:") {
      reads.calls = value;
      have_calls = true;
    } else if (name == "rchar:") {
      reads.bytes = value;
      have_bytes = true;
    }
  }
  reads.known = have_calls && have_bytes;
  return reads;
}

}  // namespace bench
