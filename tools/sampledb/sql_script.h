// Building embedded databases from SQL scripts: RunSqlScript runs a script
// against one SQLite schema file, BuildSampleDatabase turns the sample
// directory (ddl/ and data/ scripts) into one file per schema, its dates
// moved to another day on request (ShiftDates). Used by the sample database
// tool and by tests that need a database of their own.
#ifndef SSTRXK_TOOLS_SAMPLEDB_SQL_SCRIPT_H_
#define SSTRXK_TOOLS_SAMPLEDB_SQL_SCRIPT_H_

#include <filesystem>
#include <string>
#include <string_view>

// Creates `db_file` if it does not exist, opens it read-write and executes
// every statement of `sql` in turn. Returns true when all of them ran; else
// false with `error` (if not null) naming the file and SQLite's message.
// Statements before a failing one stay applied.
bool RunSqlScript(const std::filesystem::path& db_file, std::string_view sql, std::string* error);

// The day the sample's data is written for, its "today": Monday 2024-06-17.
inline constexpr char kSampleDay[] = "2024-06-17";

// `script` with every date it writes moved by `days` days. The sample's data
// scripts write each date or moment as unixepoch('<date>'), and everything
// else that depends on a date (the weekdays of the day table and the
// calendars, the years of the yearly rows) is computed from such a value; so
// inserting the modifier '+<days> days' after each unixepoch('<date>') moves
// all of it, and SQLite computes the weekdays of the new days. The name is
// matched in any letter case; `days` 0 returns `script` unchanged.
std::string ShiftDates(std::string_view script, long days);

// Rebuilds the schema files in `out_dir` (created when missing) from the
// scripts in `sample_dir`: VLSYSTEM.db from ddl/system.sql and
// data/VLSYSTEM.sql, and <X>.db from ddl/client.sql and data/<X>.sql for every
// other data/<X>.sql (X in upper case). Each file is removed first. Other
// files in `out_dir` are left alone. The data scripts' dates are moved by
// `shift_days` days (ShiftDates): kSampleDay plus `shift_days` becomes the
// data's "today". Returns false with `error` (if not null) on the first
// failure.
bool BuildSampleDatabase(const std::filesystem::path& sample_dir, const std::filesystem::path& out_dir,
                         std::string* error, long shift_days = 0);

#endif  // SSTRXK_TOOLS_SAMPLEDB_SQL_SCRIPT_H_
