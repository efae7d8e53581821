// ShiftDates: the dates of a data script moved by whole days, as SQLite then
// stores them.
#include "sql_script.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// The single value `query` gives on `db_file`, as text.
std::string Query(const fs::path& db_file, const std::string& query) {
  sqlite3* db = nullptr;
  std::string value = "<no row>";
  if (sqlite3_open_v2(db_file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, query.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
      const unsigned char* text = sqlite3_column_text(statement, 0);
      value = text != nullptr ? reinterpret_cast<const char*>(text) : "<null>";
    }
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return value;
}

TEST(ShiftDatesTest, AddsTheDaysToEveryDateLiteralAndNothingElse) {
  const std::string script =
      "INSERT INTO T VALUES (unixepoch('2024-06-17')/86400.0, UNIXEPOCH( '2024-06-17 09:00:00'),\n"
      "  unixepoch(d), 'unixepoch', strftime('%w', day * 86400, 'unixepoch'), 2024);";
  EXPECT_EQ(ShiftDates(script, 910),
            "INSERT INTO T VALUES (unixepoch('2024-06-17', '+910 days')/86400.0, "
            "UNIXEPOCH( '2024-06-17 09:00:00', '+910 days'),\n"
            "  unixepoch(d), 'unixepoch', strftime('%w', day * 86400, 'unixepoch'), 2024);");
  EXPECT_EQ(ShiftDates(script, -7),
            "INSERT INTO T VALUES (unixepoch('2024-06-17', '-7 days')/86400.0, "
            "UNIXEPOCH( '2024-06-17 09:00:00', '-7 days'),\n"
            "  unixepoch(d), 'unixepoch', strftime('%w', day * 86400, 'unixepoch'), 2024);");
  EXPECT_EQ(ShiftDates(script, 0), script);
}

TEST(ShiftDatesTest, SqliteStoresTheMovedDaysTheirWeekdaysAndYears) {
  ScopedTempDir dir("sstrxk_sqlscript_");
  const fs::path db = dir.path() / "T.db";
  // The sample's forms: a moment, a day counted in a recursive range, the
  // weekday computed from it, and a year written as the year of a day.
  const std::string script =
      "CREATE TABLE T (MOMENT DATE, DAY DATE, WEEKDAY INTEGER, YEAR INTEGER, LAST_YEAR INTEGER);\n"
      "INSERT INTO T WITH RECURSIVE d(day) AS (SELECT unixepoch('2024-02-26') / 86400\n"
      "  UNION ALL SELECT day + 1 FROM d WHERE day < unixepoch('2024-03-03') / 86400)\n"
      "SELECT unixepoch('2024-02-28 12:00:00')/86400.0, day,\n"
      "  (CAST(strftime('%w', day * 86400, 'unixepoch') AS INTEGER) + 6) % 7 + 1,\n"
      "  strftime('%Y', unixepoch('2024-06-17'), 'unixepoch'),\n"
      "  strftime('%Y', unixepoch('2024-06-17'), 'unixepoch', '-1 years') FROM d;";
  std::string error;
  // Moved by 200 days: 2024-02-28 12:00 becomes 2024-09-15 12:00, day number
  // 19981.5; Monday 2024-02-26 becomes Friday 2024-09-13; 2024-06-17 becomes
  // 2025-01-03, a day of the next year.
  ASSERT_TRUE(RunSqlScript(db, ShiftDates(script, 200), &error)) << error;
  EXPECT_EQ(Query(db, "SELECT DISTINCT MOMENT FROM T"), "19981.5");
  EXPECT_EQ(Query(db, "SELECT count(*) FROM T"), "7");
  // The first day and its weekday, computed from the moved day.
  EXPECT_EQ(Query(db, "SELECT date(min(DAY) * 86400, 'unixepoch') || ' ' || WEEKDAY FROM T"), "2024-09-13 5");
  EXPECT_EQ(Query(db, "SELECT DISTINCT YEAR || ' ' || LAST_YEAR || ' ' || typeof(YEAR) FROM T"),
            "2025 2024 integer");
}

}  // namespace
