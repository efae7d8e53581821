// sstrxk-benchgen: writes a scaled embedded database for the export
// benchmark (scripts/bench-exports.sh) into a directory: VLSYSTEM.db and
// one MANDANT<n>.db per client, the tables made from the sample DDL, the
// rows drawn from a seed, so that the same command line always writes the
// same database. Prints the rows it wrote per table.
//
//   sstrxk-benchgen [--clients N] [--holders N] [--today YYYY-MM-DD]
//                   [--seed N] [--key KEY] [--no-indexes] <sample-dir> <out-dir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "benchgen_dates.h"
#include "benchgen_schema_file.h"
#include "benchgen_writers.h"

namespace fs = std::filesystem;

namespace {

using Counts = std::map<std::string, std::int64_t>;

// Printed on any command-line error. The ranges shown must match those that ReadOption checks.
constexpr char kUsage[] =
    "usage: sstrxk-benchgen [--clients N] [--holders N] [--today YYYY-MM-DD] [--seed N]\n"
    "                       [--key KEY] [--no-indexes] <sample-dir> <out-dir>\n"
    "  --clients N   clients, 1-99 (default 2)\n"
    "  --holders N   badge holders per client, 1-99999 (default 200)\n"
    "  --today D     the day the data is built around (default 2024-06-17)\n"
    "  --seed N      seed of the data (default 1)\n"
    "  --key KEY     download key with 1% of the badges, 14 characters (default BENCHKEY000001)\n"
    "  --no-indexes  the tables exactly as the sample DDL has them, without indexes\n";

// The value must be fully consumed and non-empty, so "12x" and "" fail. Values too large for
// strtol are clamped, which puts them outside the client and holder limits.
bool ReadNumber(const char* text, long low, long high, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return *text != '\0' && *end == '\0' && value >= low && value <= high;
}

// Reads one option and its value; false on anything not understood.
bool ReadOption(const char* name, const char* value, Settings& s) {
  long number = 0;
  if (std::strcmp(name, "--clients") == 0 && ReadNumber(value, 1, 99, number)) {
    s.clients = static_cast<int>(number);
  } else if (std::strcmp(name, "--holders") == 0 && ReadNumber(value, 1, 99999, number)) {
    s.holders = static_cast<int>(number);
  } else if (std::strcmp(name, "--seed") == 0 && ReadNumber(value, 0, 2147483647, number)) {
    s.seed = static_cast<std::uint64_t>(number);
  } else if (std::strcmp(name, "--key") == 0 && std::strlen(value) == 14) {
    s.key = value;
  } else if (std::strcmp(name, "--today") != 0 || !ParseDate(value, s.today)) {
    return false;
  }
  return true;
}

bool ReadCommandLine(int argc, char** argv, Settings& s, fs::path& sample_dir, fs::path& out_dir) {
  // The default day is set first, so a --today option overrides it.
  ParseDate("2024-06-17", s.today);
  int i = 1;
  // Options must come before the two directories; the first argument not starting with "--" ends
  // option parsing. Every option except --no-indexes uses up the next argument, and a repeated
  // option keeps its last value.
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    if (std::strcmp(argv[i], "--no-indexes") == 0) {
      s.indexes = false;
    } else if (i + 1 >= argc || !ReadOption(argv[i], argv[i + 1], s)) {
      return false;
    } else {
      ++i;
    }
  }
  if (argc - i != 2) return false;
  sample_dir = argv[i];
  out_dir = argv[i + 1];
  return true;
}

// Returns false for a file that cannot be opened and also for an empty file.
bool ReadText(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  text = content.str();
  return static_cast<bool>(in) && !text.empty();
}

// Rows are inserted before the indexes are created. Access control and badges each draw from their
// own streams, so their order does not change their data. The counts are added even if Finish then
// fails.
bool WriteSystem(const Settings& s, const std::string& ddl, const fs::path& dir, Counts& counts, std::string* error) {
  SchemaFile file;
  if (!file.Create(dir / "VLSYSTEM.db", ddl, error)) return false;
  WriteSystemTables(file, s);
  WriteAccessControl(file, s);
  WriteBadges(file, s);
  if (s.indexes) WriteSystemIndexes(file);
  for (const auto& [table, rows] : file.counts()) counts[table] += rows;
  return file.Finish(error);
}

bool WriteClient(const Settings& s, int client, const std::string& ddl, const fs::path& dir, Counts& counts,
                 std::string* error) {
  SchemaFile file;
  // Each client is written to its own file named after SchemaName. Its counts are added to the sum
  // over all clients.
  if (!file.Create(dir / (SchemaName(client) + ".db"), ddl, error)) return false;
  WriteClientTables(file, s, client);
  WritePersons(file, s, client);
  if (s.indexes) WriteClientIndexes(file);
  for (const auto& [table, rows] : file.counts()) counts[table] += rows;
  return file.Finish(error);
}

void PrintTable(const char* heading, const Counts& counts) {
  std::printf("  %-16s %10s\n", heading, "rows");
  // Counts is a std::map, so tables are listed in name order.
  for (const auto& [table, rows] : counts) std::printf("  %-16s %10lld\n", table.c_str(), static_cast<long long>(rows));
}

void PrintCounts(const Settings& s, const fs::path& dir, const Counts& system, const Counts& clients) {
  std::printf("sstrxk-benchgen: %s: %d clients x %d badge holders, seed %llu, key %s, %s\n", dir.string().c_str(),
              s.clients, s.holders, static_cast<unsigned long long>(s.seed), s.key.c_str(),
              s.indexes ? "with indexes" : "without indexes");
  PrintTable("VLSYSTEM", system);
  PrintTable("clients (sum)", clients);
}

}  // namespace

// Exits with 2 on a usage error, 1 when a DDL file, the directory or a database cannot be written,
// and 0 after printing the counts.
int main(int argc, char** argv) {
  Settings settings;
  fs::path sample_dir;
  fs::path out_dir;
  if (!ReadCommandLine(argc, argv, settings, sample_dir, out_dir)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string system_ddl;
  std::string client_ddl;
  for (auto [name, text] : {std::pair{"system.sql", &system_ddl}, std::pair{"client.sql", &client_ddl}}) {
    if (!ReadText(sample_dir / "ddl" / name, *text)) {
      std::fprintf(stderr, "sstrxk-benchgen: %s: cannot be read\n", (sample_dir / "ddl" / name).string().c_str());
      return 1;
    }
  }
  std::error_code ec;
  // The error_code overload does not throw, and a directory that already exists is not an error.
  fs::create_directories(out_dir, ec);
  Counts system;
  Counts clients;
  std::string error = ec ? out_dir.string() + ": " + ec.message() : "";
  bool ok = !ec && WriteSystem(settings, system_ddl, out_dir, system, &error);
  // Stops at the first client that fails; databases already written stay in the directory.
  for (int client = 1; ok && client <= settings.clients; ++client) {
    ok = WriteClient(settings, client, client_ddl, out_dir, clients, &error);
  }
  if (!ok) {
    std::fprintf(stderr, "sstrxk-benchgen: %s\n", error.c_str());
    return 1;
  }
  PrintCounts(settings, out_dir, system, clients);
  return 0;
}
