// Test support: one of several processes that log to the same file at once.
//   sstrxk_log_writer_for_test <log file> <writer> <lines> <rotate bytes>
// Writes "writer <w> line <n>" for n from 0, rotating past <rotate bytes>.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "runctl/run_log.h"
#include "runctl/run_state.h"

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  std::filesystem::path log(argv[1]);
  SetLogFileNames(log.string(), std::filesystem::path(log).replace_extension(".old").string());
  SetLogRotateBytesForTesting(std::atol(argv[4]));
  const long lines = std::atol(argv[3]);
  for (long n = 0; n < lines; ++n) {
    LogMessage("writer %s line %ld", argv[2], n);
  }
  return 0;
}
