// The time-zone plan file MGSST20P (see 20p.h). The record is
// stated in export/20p/20p.h.
//
// The walk nests three cursors: for each terminal/reader/weekday of the
// outer cursor, the time zones of the day-plan cursor, and for each zone
// the intervals of the time cursor. The day-plan cursor is run one pass
// beyond its last zone, with an empty zone: that pass writes the one blank
// record of a terminal/reader/weekday whose day-plan cursor delivered no
// zone at all (the time cursor was never fetched for it).
//
// The outer rows are read ahead kDayPlanBatchSize at a time, and the
// day-plan statement runs once for all of them (a round trip per row
// would be some 13,000 at a large site); each row then walks as before,
// its day plan handed out from the batch's answer or, where there is none,
// read by its own statement. A failed fetch of the outer cursor is held
// until the rows before it are written, so it is reported where the
// row-by-row walk reported it.
#include "export/20p/20p.h"

#include <vector>

#include "db/sql_backend.h"
#include "export/common/selective_file.h"
#include "runctl/job_frame.h"
#include "runctl/run_log.h"

namespace {

// The outer cursor of one entry point.
struct OuterCursor {
  long (*fetch)(S20PWalk&, S20PRow&);
  long (*close)(S20PWalk&);
  const char* fetch_name;  // of the failure line
};

// Writes the records of one time zone: its intervals, or the one blank
// record of a day plan without any. The time cursor is closed again.
CallStatus WriteIntervals(ExportRun& run, S20PWalk& walk, S20PRow& row, bool& interval_seen) {
  long status = SQLOpenS20PUhrZeit(walk, row);
  if (status != sql::kOk) return {status, "SQLOpenS20PUhrZeit"};
  CallStatus outcome;
  for (;;) {
    status = SQLFetchS20PUhrZeit(walk, row);
    if (status != sql::kOk && status != sql::kNoData) {
      outcome = {status, "SQLFetchS20PUhrZeit"};
      break;
    }
    bool blank_record = row.Offen_Von.empty() && row.Zeitzone.empty() && !interval_seen;
    if (!row.Offen_Von.empty() || blank_record) Write_MGSST20P(run, row);
    interval_seen = true;
    if (status == sql::kNoData) break;
  }
  SQLCloseS20PUhrZeit(walk);
  return outcome;
}

// Writes the records of the row's time zones; the failed call, if any.
CallStatus WalkTimeZones(ExportRun& run, S20PWalk& walk, S20PRow& row) {
  bool interval_seen = false;
  long status = SQLOpenS20PTagesPlan(walk, row);
  if (status != sql::kOk) return {status, "SQLOpenS20PTagesPlan"};
  CallStatus outcome;
  for (;;) {
    status = SQLFetchS20PTagesPlan(walk, row);
    if (status != sql::kOk && status != sql::kNoData) {
      outcome = {status, "SQLFetchS20PTagesPlan"};
      break;
    }
    // On 1403 the zone is empty and the pass goes on: see the file comment.
    outcome = WriteIntervals(run, walk, row, interval_seen);
    if (!outcome.ok()) break;
    if (row.Offen_Von.empty() && row.Zeitzone.empty()) break;  // day plan exhausted
  }
  SQLCloseS20PTagesPlan(walk);
  return outcome;
}

// Outer rows read ahead: the rows, and how the reading ended (0: the batch
// is full) with the failure of the fetch that ended it, held until the
// rows before it are written.
struct OuterBatch {
  std::vector<S20PRow> rows;
  long end_status = sql::kOk;
  sql::HeldFailure fetch_failure;
};

void ReadOuterBatch(S20PWalk& walk, const OuterCursor& outer, OuterBatch& batch) {
  batch.rows.reserve(kDayPlanBatchSize);
  sql::HoldFailures hold(batch.fetch_failure);
  while (batch.rows.size() < kDayPlanBatchSize) {
    S20PRow row;
    batch.end_status = outer.fetch(walk, row);
    if (batch.end_status != sql::kOk) return;
    batch.rows.push_back(row);
  }
}

// One batch of outer rows walked: 0 when the batch was full and more may
// follow, 1403 at the end of the rows, else the failure.
CallStatus WalkBatch(ExportRun& run, S20PWalk& walk, const OuterCursor& outer) {
  OuterBatch batch;
  ReadOuterBatch(walk, outer, batch);
  std::vector<S20PDayPlan> day_plans;
  if (!batch.rows.empty()) SQLReadS20PTagesPlanBatch(batch.rows, day_plans);
  for (std::size_t i = 0; i < batch.rows.size(); ++i) {
    walk.day_plan = i < day_plans.size() ? &day_plans[i] : nullptr;
    CallStatus outcome = WalkTimeZones(run, walk, batch.rows[i]);
    walk.day_plan = nullptr;
    if (!outcome.ok()) return outcome;
  }
  sql::ReportHeldFailure(batch.fetch_failure);
  return {batch.end_status, outer.fetch_name};
}

// The walk after the outer cursor was opened: rows until 1403 or a
// failure (logged), then the outer cursor and the file closed and the final
// message.
JobResult Walk(ExportRun& run, S20PWalk& walk, const OuterCursor& outer, const char* path) {
  CallStatus outcome;
  do {
    outcome = WalkBatch(run, walk, outer);
  } while (outcome.ok());
  const bool failed = outcome.failed();
  if (failed) LogFailedCall(outcome);
  outer.close(walk);
  CloseOutputFile(run);
  return FinishImport(run, failed, path);
}

// The selective writer's records of one control area.
JobResult WriteArea(ExportRun& run, SelectiveRun& selective, const char* control_area, const char* path) {
  S20PWalk walk;
  walk.attempt_memo = &selective.memo;
  long status = SQLOpenS20P_Sel(walk, control_area);
  if (status != sql::kOk) {
    LogFailedCall("SQLOpenS20P_Sel", status);
    CloseOutputFile(run);
    return JobResult::kDatabaseError;
  }
  static const OuterCursor kOuter{SQLFetchS20P_Sel, SQLCloseS20P_Sel, "SQLFetchS20P_Sel"};
  return Walk(run, walk, kOuter, path);
}

}  // namespace

void Write_MGSST20P(ExportRun& run, const S20PRow& row) { WriteRecord(run, row); }

JobResult Fill_MGSST20P(ExportRun& run) {
  if (!OpenOutputFile(run, kOpenFailed)) return JobResult::kFileNotOpened;
  LogMessage(kFillingNoBlank, run.output_path.c_str());
  S20PWalk walk;
  long status = SQLOpenS20P(walk);
  if (status != sql::kOk) {
    LogFailedCall("SQLOpenS20P", status);
    CloseOutputFile(run);
    return JobResult::kDatabaseError;
  }
  static const OuterCursor kOuter{SQLFetchS20P, SQLCloseS20P, "SQLFetchS20P"};
  return Walk(run, walk, kOuter, run.output_path.c_str());
}

JobResult Fill_MGSST20P_Upd(ExportRun& run, SelectiveRun& selective, const char* control_area) {
  FixedText<300> path = SelectivePath(run, "mgsst20p_upd.imp");
  if (!OpenSelectiveFile(run, path.c_str(), selective.first_write.mgsst20p, kOpenFailedStop)) {
    return JobResult::kFileNotOpened;
  }
  if (DebugFlag()) {
    LogMessage("Importdatei: %s fuellen: Kontrollbereich: %s", path.c_str(), control_area);
  }
  return WriteAreaOnce(run, selective, selective.areas_20p, control_area, path.c_str(), WriteArea);
}
