// SSTRxkSQL, time-zone plan file MGSST20P (see s20p_sql.h).
#include "export/sql/s20p_sql.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "db/sql_runtime.h"
#include "export/sql/terminal_statements.h"

namespace {

sql::Cursor g_s20p;
sql::Cursor g_s20p_sel;
sql::Cursor g_tages_plan;
sql::Cursor g_uhr_zeit;

// The opening hours of the time zones. One zone serves many readers and
// days, and its rows do not change within a run, so the hours cursor reads a
// zone from the database once per pass of an outer cursor and afterwards
// hands out the same rows again. Only a read that ended with 1403 is kept.
using Hours = std::vector<std::pair<FixedText<5>, FixedText<5>>>;
std::map<std::string, Hours> g_zone_hours;
const Hours* g_replaying = nullptr;  // the zone's kept rows while they are handed out
std::size_t g_replay_next = 0;
bool g_recording = false;  // a zone is being read from the database
std::string g_recording_zone;
Hours g_recorded;

void ForgetZoneHours() {
  g_zone_hours.clear();
  g_replaying = nullptr;
  g_recording = false;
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

long SQLOpenS20P() {
  ForgetZoneHours();
  return sql::Open(g_s20p, stmt::kS20P);
}
long SQLFetchS20P(S20PRow& row) { return FetchOuter(g_s20p, row); }
long SQLCloseS20P() { return sql::Close(g_s20p); }

long SQLOpenS20P_Sel(const char* control_area) {
  ForgetZoneHours();
  return sql::Open(g_s20p_sel, stmt::kS20P_Sel, {sql::In(control_area)});
}
long SQLFetchS20P_Sel(S20PRow& row) { return FetchOuter(g_s20p_sel, row); }
long SQLCloseS20P_Sel() { return sql::Close(g_s20p_sel); }

long SQLOpenS20PTagesPlan(const S20PRow& row) {
  return sql::Open(g_tages_plan, stmt::kS20PTagesPlan,
                   {sql::In(row.Terminal), sql::In(row.Leser), sql::In(row.TagNr)});
}

long SQLFetchS20PTagesPlan(S20PRow& row) {
  row.Zeitzone.Clear();
  // Time zones have at most five characters. The zone is the key of the
  // clock-time read that follows: a longer one fails the fetch (-1406)
  // rather than being cut to another zone's name.
  return sql::Fetch(g_tages_plan, {sql::Key(row.Zeitzone)});
}

long SQLCloseS20PTagesPlan() { return sql::Close(g_tages_plan); }

long SQLOpenS20PUhrZeit(const S20PRow& row) {
  g_replaying = nullptr;
  g_recording = false;
  auto kept = g_zone_hours.find(row.Zeitzone.str());
  if (kept != g_zone_hours.end()) {
    g_replaying = &kept->second;
    g_replay_next = 0;
    return sql::kOk;
  }
  long status = sql::Open(g_uhr_zeit, stmt::kS20PUhrZeit, {sql::In(row.Zeitzone)});
  if (status == sql::kOk) {
    g_recording = true;
    g_recording_zone = row.Zeitzone.str();
    g_recorded.clear();
  }
  return status;
}

long SQLFetchS20PUhrZeit(S20PRow& row) {
  row.Offen_Von.Clear();
  row.Offen_Bis.Clear();
  if (g_replaying != nullptr) {
    // As the database would: the rows, 1403, then out of sequence.
    if (g_replay_next > g_replaying->size()) return sql::kFetchOutOfSequence;
    if (g_replay_next == g_replaying->size()) {
      ++g_replay_next;
      return sql::kNoData;
    }
    row.Offen_Von = (*g_replaying)[g_replay_next].first;
    row.Offen_Bis = (*g_replaying)[g_replay_next].second;
    ++g_replay_next;
    return sql::kOk;
  }
  FixedText<5> von;
  FixedText<5> bis;
  long status = sql::Fetch(g_uhr_zeit, {sql::Text(von), sql::Text(bis)});
  if (status == sql::kOk) {
    row.Offen_Von = von;
    row.Offen_Bis = bis;
  }
  if (g_recording) {
    if (status == sql::kOk) {
      g_recorded.emplace_back(von, bis);
    } else {
      if (status == sql::kNoData) g_zone_hours[g_recording_zone] = g_recorded;
      g_recording = false;
    }
  }
  return status;
}

long SQLCloseS20PUhrZeit() {
  g_recording = false;
  if (g_replaying != nullptr) {
    g_replaying = nullptr;
    return sql::kOk;
  }
  return sql::Close(g_uhr_zeit);
}
