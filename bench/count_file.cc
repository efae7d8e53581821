// The counting program's report (see count_file.h).
#include "count_file.h"

#include <cstdlib>
#include <fstream>

namespace bench {
namespace {

// Appends " name=value", without the blank at the line's beginning.
void AppendPair(std::string& line, const char* name, const std::string& value) {
  // For an empty line the first pair is written without a blank, e.g. "executions=3"; each later
  // pair starts with one.
  if (!line.empty()) line += ' ';
  line.append(name).append("=").append(value);
}

}  // namespace

std::string CountLine(const BackendCounts& counts, const ProcessReads& reads) {
  std::string line;
  // Executions is not stored; it is the sum of commands, opens and lookups.
  AppendPair(line, "executions", std::to_string(counts.Executions()));
  AppendPair(line, "commands", std::to_string(counts.commands));
  AppendPair(line, "opens", std::to_string(counts.opens));
  AppendPair(line, "lookups", std::to_string(counts.lookups));
  AppendPair(line, "fetches", std::to_string(counts.fetches));
  AppendPair(line, "describes", std::to_string(counts.describes));
  // Where the reads are not known, both read counts print "-" instead of a number.
  AppendPair(line, "syscr", reads.known ? std::to_string(reads.calls) : "-");
  AppendPair(line, "rchar", reads.known ? std::to_string(reads.bytes) : "-");
  return line;
}

bool WriteCountFile(const BackendCounts& counts, const ProcessReads& reads) {
  const char* path = std::getenv(kCountFileVariable);
  // An unset or empty variable means no report was asked for, and that counts as success.
  if (path == nullptr || *path == '\0') return true;
  // `trunc` replaces an earlier run's report rather than appending to it.
  std::ofstream file(path, std::ios::trunc);
  file << CountLine(counts, reads) << '\n';
  file.close();
  // `close` flushes the line. `fail` then covers a file that could not be opened as well as a
  // write that failed.
  return !file.fail();
}

}  // namespace bench
