// SSTRxkSQL, time-zone plan file MGSST20P (see 20p.h).
#include <string>

#include "db/sql_runtime.h"
#include "export/20p/20p.h"

namespace {

void ForgetZoneHours(S20PWalk& walk) {
  walk.zone_hours.clear();
  walk.replaying = nullptr;
  walk.recording = false;
}

// Both outer fetches: a cleared host row receives the three columns and
// replaces the caller's row as a whole.
long FetchOuter(sql::Cursor& cursor, S20PRow& row) {
  S20PRow host;
  long status = sql::Fetch(cursor, {sql::Key(host.Terminal), sql::Key(host.Leser), sql::Key(host.TagNr)});
  row = host;
  return sql::FoldFetch(status);
}

}  // namespace

long SQLOpenS20P(S20PWalk& walk) {
  ForgetZoneHours(walk);
  return sql::Open(walk.outer, stmt::kS20P);
}
long SQLFetchS20P(S20PWalk& walk, S20PRow& row) { return FetchOuter(walk.outer, row); }
long SQLCloseS20P(S20PWalk& walk) { return sql::Close(walk.outer); }

long SQLOpenS20P_Sel(S20PWalk& walk, const char* control_area) {
  ForgetZoneHours(walk);
  return sql::Open(walk.outer, stmt::kS20P_Sel, {sql::In(control_area)});
}
long SQLFetchS20P_Sel(S20PWalk& walk, S20PRow& row) { return FetchOuter(walk.outer, row); }
long SQLCloseS20P_Sel(S20PWalk& walk) { return sql::Close(walk.outer); }

long SQLOpenS20PTagesPlan(S20PWalk& walk, const S20PRow& row) {
  return sql::Open(walk.tages_plan, stmt::kS20PTagesPlan,
                   {sql::In(row.Terminal), sql::In(row.Leser), sql::In(row.TagNr)});
}

long SQLFetchS20PTagesPlan(S20PWalk& walk, S20PRow& row) {
  row.Zeitzone.Clear();
  // Time zones have at most five characters. The zone is the key of the
  // clock-time read that follows: a longer one fails the fetch (-1406)
  // rather than being cut to another zone's name.
  return sql::Fetch(walk.tages_plan, {sql::Key(row.Zeitzone)});
}

long SQLCloseS20PTagesPlan(S20PWalk& walk) { return sql::Close(walk.tages_plan); }

long SQLOpenS20PUhrZeit(S20PWalk& walk, const S20PRow& row) {
  walk.replaying = nullptr;
  walk.recording = false;
  auto kept = walk.zone_hours.find(row.Zeitzone.str());
  if (kept != walk.zone_hours.end()) {
    walk.replaying = &kept->second;
    walk.replay_next = 0;
    return sql::kOk;
  }
  long status = sql::Open(walk.uhr_zeit, stmt::kS20PUhrZeit, {sql::In(row.Zeitzone)});
  if (status == sql::kOk) {
    walk.recording = true;
    walk.recording_zone = row.Zeitzone.str();
    walk.recorded.clear();
  }
  return status;
}

long SQLFetchS20PUhrZeit(S20PWalk& walk, S20PRow& row) {
  row.Offen_Von.Clear();
  row.Offen_Bis.Clear();
  if (walk.replaying != nullptr) {
    // As the database would: the rows, 1403, then out of sequence.
    if (walk.replay_next > walk.replaying->size()) return sql::kFetchOutOfSequence;
    if (walk.replay_next == walk.replaying->size()) {
      ++walk.replay_next;
      return sql::kNoData;
    }
    row.Offen_Von = (*walk.replaying)[walk.replay_next].first;
    row.Offen_Bis = (*walk.replaying)[walk.replay_next].second;
    ++walk.replay_next;
    return sql::kOk;
  }
  FixedText<5> von;
  FixedText<5> bis;
  long status = sql::Fetch(walk.uhr_zeit, {sql::Text(von), sql::Text(bis)});
  if (status == sql::kOk) {
    row.Offen_Von = von;
    row.Offen_Bis = bis;
  }
  if (walk.recording) {
    if (status == sql::kOk) {
      walk.recorded.emplace_back(von, bis);
    } else {
      if (status == sql::kNoData) walk.zone_hours[walk.recording_zone] = walk.recorded;
      walk.recording = false;
    }
  }
  return status;
}

long SQLCloseS20PUhrZeit(S20PWalk& walk) {
  walk.recording = false;
  if (walk.replaying != nullptr) {
    walk.replaying = nullptr;
    return sql::kOk;
  }
  return sql::Close(walk.uhr_zeit);
}
