// SSTRxkSQL, time-zone plan file MGSST20P (see 20p.h).
//
// The batched day plan (SQLReadS20PTagesPlanBatch) hands every row the
// zones of its own statement as the batch's branch for that row delivers
// them. Where a day plan has several zones, the file's records follow the
// order of an unordered "select distinct", which only the database
// decides:
// - The embedded database (SQLite) never merges a DISTINCT subquery into
//   the query around it: each branch's subquery is planned as the single
//   statement is (the same tables, conditions, indexes and statistics, its
//   binds in the same places) and its rows reach the branch in the order
//   the subquery makes them; UNION ALL without ORDER BY runs its branches
//   one after the other. A branch's rows are those of the single statement
//   in their order.
// - A server promises no order for an unordered DISTINCT, in a branch or
//   alone. The order a row's own statement gives there is that of the
//   plan the server picks, which may change between two runs over the
//   same rows (new statistics, the statement parsed again with other
//   binds), so no file has ever had an order of its own there to keep.
//   The branch is the same statement with the same binds, and its order is
//   as much the server's as that one's; running the row's own statement
//   there instead would cost a round trip for every row of several zones.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "db/sql_runtime.h"
#include "export/20p/20p.h"

namespace {

// The bind variables of kS20PTagesPlan: terminal, reader, weekday.
constexpr std::size_t kDayPlanBinds = 3;

// The next of `size` kept rows handed out, as the database's fetch would
// end: 0 with row `next` (before it is counted on), 1403 once, then
// out of sequence.
long NextKept(std::size_t size, std::size_t& next) {
  if (next > size) return sql::kFetchOutOfSequence;
  ++next;
  return next > size ? sql::kNoData : sql::kOk;
}

// Appends `text` with each bind variable ":bN" as ":b<N + offset>".
void AppendRenumbered(std::string_view text, std::size_t offset, std::string& out) {
  std::size_t copied = 0;
  for (std::size_t at = text.find(":b"); at != std::string_view::npos; at = text.find(":b", copied)) {
    std::size_t end = text.find_first_not_of("0123456789", at + 2);
    if (end == std::string_view::npos) end = text.size();
    out += text.substr(copied, at + 2 - copied);
    out += std::to_string(std::stoul(std::string(text.substr(at + 2, end - at - 2))) + offset);
    copied = end;
  }
  out += text.substr(copied);
}

// The branches of a batch of `rows`: the next power of two, or the walk's
// batch size where that is smaller, and never fewer than the rows. A
// database keeps each text it prepared, and a walk over few rows (a
// control area of the selective export) comes with every row count up to
// the batch size; this way a walk prepares at most seven texts. The
// branches past the rows are bound to NULL and find nothing, a comparison
// with NULL never being true.
std::size_t BranchesFor(std::size_t rows) {
  return std::max(rows, std::min(std::bit_ceil(rows), kDayPlanBatchSize));
}

std::vector<sql::Value> DayPlanBinds(std::span<const S20PRow> rows, std::size_t branches) {
  std::vector<sql::Value> binds;
  binds.reserve(branches * kDayPlanBinds);
  for (const S20PRow& row : rows) {
    binds.push_back(sql::In(row.Terminal));
    binds.push_back(sql::In(row.Leser));
    binds.push_back(sql::In(row.TagNr));
  }
  binds.resize(branches * kDayPlanBinds, sql::Value::Null());
  return binds;
}

// Reads the batch's rows into `answers`; false when a fetch failed or
// delivered an index outside the batch.
bool ReadDayPlans(sql::Cursor& cursor, std::vector<S20PDayPlan>& answers) {
  for (;;) {
    std::int32_t index = -1;
    FixedText<6> zone;  // fetched as SQLFetchS20PTagesPlan fetches the row's zone
    long status = sql::Fetch(cursor, {sql::Int32(index), sql::Key(zone)});
    if (status == sql::kNoData) return true;
    if (status != sql::kOk || index < 0 || static_cast<std::size_t>(index) >= answers.size()) return false;
    answers[static_cast<std::size_t>(index)].zones.push_back(zone);
  }
}

// The zone's hours kept by this walk or by the attempt; nullptr: none.
const S20PWalk::Hours* KeptHours(const S20PWalk& walk, const std::string& zone) {
  if (walk.attempt_memo != nullptr) {
    if (const S20PWalk::Hours* kept = walk.attempt_memo->HoursOf(zone)) return kept;
  }
  auto kept = walk.zone_hours.find(zone);
  return kept == walk.zone_hours.end() ? nullptr : &kept->second;
}

// The hours just read, kept for the attempt or, where its memo is full or
// there is none, for the walk.
void KeepHours(S20PWalk& walk) {
  const bool kept =
      walk.attempt_memo != nullptr && walk.attempt_memo->RememberHours(walk.recording_zone, walk.recorded);
  if (!kept) walk.zone_hours[walk.recording_zone] = walk.recorded;
}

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
  if (walk.day_plan != nullptr) {
    walk.plan_next = 0;
    return sql::kOk;
  }
  return sql::Open(walk.tages_plan, stmt::kS20PTagesPlan,
                   {sql::In(row.Terminal), sql::In(row.Leser), sql::In(row.TagNr)});
}

long SQLFetchS20PTagesPlan(S20PWalk& walk, S20PRow& row) {
  row.Zeitzone.Clear();
  if (walk.day_plan != nullptr) {
    const std::vector<FixedText<6>>& zones = walk.day_plan->zones;
    long status = NextKept(zones.size(), walk.plan_next);
    if (status == sql::kOk) row.Zeitzone = zones[walk.plan_next - 1];
    return status;
  }
  // Time zones have at most five characters. The zone is the key of the
  // clock-time read that follows: a longer one fails the fetch (-1406)
  // rather than being cut to another zone's name.
  return sql::Fetch(walk.tages_plan, {sql::Key(row.Zeitzone)});
}

long SQLCloseS20PTagesPlan(S20PWalk& walk) {
  if (walk.day_plan != nullptr) return sql::kOk;
  return sql::Close(walk.tages_plan);
}

long SQLOpenS20PUhrZeit(S20PWalk& walk, const S20PRow& row) {
  walk.replaying = nullptr;
  walk.recording = false;
  if (const S20PWalk::Hours* kept = KeptHours(walk, row.Zeitzone.str())) {
    walk.replaying = kept;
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
    long status = NextKept(walk.replaying->size(), walk.replay_next);
    if (status == sql::kOk) {
      row.Offen_Von = (*walk.replaying)[walk.replay_next - 1].first;
      row.Offen_Bis = (*walk.replaying)[walk.replay_next - 1].second;
    }
    return status;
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
      if (status == sql::kNoData) KeepHours(walk);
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

bool SQLReadS20PTagesPlanBatch(std::span<const S20PRow> rows, std::vector<S20PDayPlan>& answers) {
  answers.assign(rows.size(), S20PDayPlan());
  sql::HeldFailure failure;
  sql::HoldFailures hold(failure);
  sql::Cursor cursor;
  const std::size_t branches = BranchesFor(rows.size());
  const std::vector<sql::Value> binds = DayPlanBinds(rows, branches);
  bool ok = sql::Open(cursor, TagesPlanBatchStatement(branches), binds) == sql::kOk &&
            ReadDayPlans(cursor, answers);
  sql::Close(cursor);
  if (!ok) answers.clear();
  return ok;
}

std::string TagesPlanBatchStatement(std::size_t rows) {
  std::string statement;
  for (std::size_t i = 0; i < rows; ++i) {
    if (i > 0) statement += " UNION ALL ";
    statement += "SELECT " + std::to_string(i) + " AS k, ZBRZZZ FROM (";
    AppendRenumbered(stmt::kS20PTagesPlan, i * kDayPlanBinds, statement);
    statement += ") d";  // a subquery needs a name on some servers
  }
  return statement;
}
