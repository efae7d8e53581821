// sstrxk-sampledb [--day YYYY-MM-DD] <sample-dir> <out-dir>: builds the
// sample database, one SQLite file per schema, from the scripts of the sample
// directory, so that the exporter can run against "sqlite:<out-dir>". The
// data is written for kSampleDay; its dates are moved to the given day,
// today by default, so that the exports find "today" in the data without a
// fixed date. --day 2024-06-17 keeps them as written.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "base/env.h"
#include "db/embedded/day_number.h"
#include "sql_script.h"

namespace {

constexpr char kUsage[] = "usage: sstrxk-sampledb [--day YYYY-MM-DD] <sample-dir> <out-dir>\n";

// The day number of `text` ("YYYY-MM-DD", a valid date); false otherwise.
bool ReadDay(std::string_view text, long* day) {
  LocalTime t;
  if (text.size() != 10 || !embedded::ParseDateTime(text, t)) return false;
  *day = static_cast<long>(embedded::DaysFromCivil(t.year, t.month, t.day));
  return true;
}

// Today's local date as "YYYY-MM-DD", as the embedded database's SYSDATE
// sees it without a fixed date.
std::string Today() {
  const LocalTime now = CurrentEnv().Now();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", now.year, now.month, now.day);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  std::string day = Today();
  int first = 1;
  if (argc > 1 && std::strcmp(argv[1], "--day") == 0) {
    if (argc < 3) {
      std::fputs(kUsage, stderr);
      return 2;
    }
    day = argv[2];
    first = 3;
  }
  if (argc - first != 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  long sample_day = 0;
  long target_day = 0;
  ReadDay(kSampleDay, &sample_day);
  if (!ReadDay(day, &target_day)) {
    std::fprintf(stderr, "sstrxk-sampledb: --day %s is no date of the form YYYY-MM-DD\n", day.c_str());
    return 2;
  }
  const char* sample_dir = argv[first];
  const char* out_dir = argv[first + 1];
  std::string error;
  if (!BuildSampleDatabase(sample_dir, out_dir, &error, target_day - sample_day)) {
    std::fprintf(stderr, "sstrxk-sampledb: %s\n", error.c_str());
    return 1;
  }
  std::printf("sample database for %s written to %s\n", day.c_str(), out_dir);
  return 0;
}
