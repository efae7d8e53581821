// SSTRxkSQL, time-zone plan file MGSST20P: the three nested cursors of the
// 20P walk. The outer cursor delivers terminal, reader and weekday of the
// coming seven days (all readers, or those of one control area); the
// day-plan cursor the time zones of one of these rows; the time cursor the
// opening intervals of one time zone as HHMM texts.
#ifndef SSTRXK_EXPORT_SQL_S20P_SQL_H_
#define SSTRXK_EXPORT_SQL_S20P_SQL_H_

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "db/sql_runtime.h"
#include "export/sql/s20p_record.h"

// The cursors of one walk (the full export's, or a selective writer's over
// one control area) and the opening hours of the time zones it has read.
// One zone serves many readers and days, and its rows do not change within
// a run, so the hours cursor reads a zone from the database once per walk
// and afterwards hands out the same rows again. Only a read that ended with
// 1403 is kept.
struct S20PWalk {
  sql::Cursor outer;
  sql::Cursor tages_plan;
  sql::Cursor uhr_zeit;

  using Hours = std::vector<std::pair<FixedText<5>, FixedText<5>>>;
  std::map<std::string, Hours> zone_hours;
  const Hours* replaying = nullptr;  // the zone's kept rows while they are handed out
  std::size_t replay_next = 0;
  bool recording = false;  // a zone is being read from the database
  std::string recording_zone;
  Hours recorded;
};

// Outer cursor over all readers. The fetch hands over a whole new row (time
// zone and interval empty); folded status: 0 row, 1403 no more rows.
long SQLOpenS20P(S20PWalk& walk);
long SQLFetchS20P(S20PWalk& walk, S20PRow& row);
long SQLCloseS20P(S20PWalk& walk);

// Outer cursor over the readers of one control area (bound).
long SQLOpenS20P_Sel(S20PWalk& walk, const char* control_area);
long SQLFetchS20P_Sel(S20PWalk& walk, S20PRow& row);
long SQLCloseS20P_Sel(S20PWalk& walk);

// Day-plan cursor: the time zones of the row's terminal, reader and weekday
// whose rule's day type matches the calendar day. The fetch clears the
// row's time zone and fills it only on status 0; raw status.
long SQLOpenS20PTagesPlan(S20PWalk& walk, const S20PRow& row);
long SQLFetchS20PTagesPlan(S20PWalk& walk, S20PRow& row);
long SQLCloseS20PTagesPlan(S20PWalk& walk);

// Time cursor: the intervals of the row's time zone. The fetch clears
// Offen_Von and Offen_Bis and fills them only on status 0; raw status.
long SQLOpenS20PUhrZeit(S20PWalk& walk, const S20PRow& row);
long SQLFetchS20PUhrZeit(S20PWalk& walk, S20PRow& row);
long SQLCloseS20PUhrZeit(S20PWalk& walk);

#endif  // SSTRXK_EXPORT_SQL_S20P_SQL_H_
