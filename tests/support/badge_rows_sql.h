// Test support: SQL text for the badges of a generated client, as the
// batched and per-client reads of the badge and balance exports are tested
// on many holders.
#ifndef SSTRXK_TESTS_SUPPORT_BADGE_ROWS_SQL_H_
#define SSTRXK_TESTS_SUPPORT_BADGE_ROWS_SQL_H_

#include <string>

// A date as the embedded database stores it: days since 1970.
inline std::string DaySql(const std::string& date) { return "unixepoch('" + date + "')/86400.0"; }

// `count` badges "B<n>" of client 1, valid since 2020, held by persons
// "<n>" (n from 1000 on): rows of VLSYSTEM's VLS301ASW and VLS113AWV.
inline std::string BadgesSql(int count) {
  std::string sql;
  for (int n = 1000; n < 1000 + count; ++n) {
    const std::string number = std::to_string(n);
    sql += "INSERT INTO VLS301ASW VALUES ('B" + number + "', '" + number + "', '00001', '1', " +
           DaySql("2020-01-01") + ", NULL, '500', '4711', 'VW', 1, 'Stammausweis', 0, " +
           DaySql("2024-06-03 08:12:00") + ", 'admin');" + "INSERT INTO VLS113AWV VALUES ('B" + number +
           "', '10001', 'A');";
  }
  return sql;
}

#endif  // SSTRXK_TESTS_SUPPORT_BADGE_ROWS_SQL_H_
