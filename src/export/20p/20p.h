// The time-zone plan file MGSST20P: for every terminal, reader and weekday
// of the coming seven days, the time zones of that reader on that weekday
// with their opening intervals. The full export (type code 20P) and the
// selective writer for one control area share one nested cursor walk.
#ifndef SSTRXK_EXPORT_20P_20P_H_
#define SSTRXK_EXPORT_20P_20P_H_

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/fixed_record.h"
#include "db/sql_runtime.h"
#include "runctl/export_run.h"
#include "runctl/job_result.h"
#include "runctl/selective_run.h"

// The time-zone plan record MGSST20P, 272 characters: one opening interval
// of a time zone on one reader and weekday.

#define SSTRXK_S20P_FIELDS(FIELD, FIELD_HOLDING)     \
  FIELD(Terminal, 255, "ZLSTRM")                     \
  FIELD(Leser, 2, "ZLSLES as two digits")            \
  FIELD(TagNr, 1, "BAKWTG")                          \
  FIELD(Zeitzone, 5, "ZBRZZZ")                       \
  FIELD(Offen_Von, 4, "start of the interval, HHMM") \
  FIELD(Offen_Bis, 4, "end of the interval, HHMM")

// One row of the walk: the outer cursor fills terminal, reader and weekday,
// the day-plan cursor the time zone, the time cursor the interval.
struct S20PRow {
  SSTRXK_RECORD_FIELDS(SSTRXK_S20P_FIELDS)
};

// SSTRxkSQL, time-zone plan file MGSST20P: the three nested cursors of the
// 20P walk. The outer cursor delivers terminal, reader and weekday of the
// coming seven days (all readers, or those of one control area); the
// day-plan cursor the time zones of one of these rows; the time cursor the
// opening intervals of one time zone as HHMM texts.

// What the batched day-plan statement found for one outer row: the zones
// the row's own day-plan statement delivers, in the order its branch
// delivers them, each as its fetch leaves the row's time zone.
struct S20PDayPlan {
  std::vector<FixedText<6>> zones;
};

// The outer rows the walk reads ahead before it runs the day-plan statement
// once for all of them (SQLReadS20PTagesPlanBatch), each row a UNION ALL
// branch with three binds. A terminal, reader and weekday gives one line
// or more, mostly one and a half to two, so a statement per 48 rows stays
// within one per 100 lines written at a site with many readers and few
// clients, where 32 rows did not. Bigger batches cost the embedded
// database: SQLite keeps every branch's cursors open until the statement
// ends and walks that list at each open and close, so the CPU per row
// grows with the batch (at 48 rows about a third more than at 32, at 64
// three quarters more) and each branch's DISTINCT adds a page cache.
inline constexpr std::size_t kDayPlanBatchSize = 48;

// The cursors of one walk (the full export's, or a selective writer's over
// one control area) and the opening hours of the time zones it has read.
// One zone serves many readers and days, and its rows do not change within
// a run, so the hours cursor reads a zone from the database once per walk
// and afterwards hands out the same rows again; the selective writer's
// walks keep them for the whole attempt (attempt_memo), where the areas
// share their zones. Only a read that ended with 1403 is kept.
struct S20PWalk {
  sql::Cursor outer;
  sql::Cursor tages_plan;
  sql::Cursor uhr_zeit;

  using Hours = SelectiveMemo::Hours;
  std::map<std::string, Hours> zone_hours;
  SelectiveMemo* attempt_memo = nullptr;  // the selective attempt's, kept first
  const Hours* replaying = nullptr;  // the zone's kept rows while they are handed out
  std::size_t replay_next = 0;
  bool recording = false;  // a zone is being read from the database
  std::string recording_zone;
  Hours recorded;

  // The batched answer for the outer row being walked, set by the job
  // around the row's walk; nullptr: none. The day-plan cursor hands out the
  // answer's zones (plan_next: how many so far) instead of running its
  // statement.
  const S20PDayPlan* day_plan = nullptr;
  std::size_t plan_next = 0;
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

// The day-plan statement for all of `rows` at once (TagesPlanBatchStatement):
// one answer per row. False, with no answers, when the statement failed:
// its failure is held, never reported (sql::HoldFailures), and each row
// runs its own statement, which tells what fails where. See 20p_sql.cc for
// the order of a row's zones.
bool SQLReadS20PTagesPlanBatch(std::span<const S20PRow> rows, std::vector<S20PDayPlan>& answers);

// The batched text of kS20PTagesPlan for `rows` outer rows: per row i the
// branch "SELECT i AS k, ZBRZZZ FROM (<kS20PTagesPlan>) d" with its binds
// renumbered from 3i on, joined by UNION ALL. Derived from the single text,
// a branch is that statement whole, compared as it compares.
std::string TagesPlanBatchStatement(std::size_t rows);

// Time cursor: the intervals of the row's time zone. The fetch clears
// Offen_Von and Offen_Bis and fills them only on status 0; raw status.
long SQLOpenS20PUhrZeit(S20PWalk& walk, const S20PRow& row);
long SQLFetchS20PUhrZeit(S20PWalk& walk, S20PRow& row);
long SQLCloseS20PUhrZeit(S20PWalk& walk);

// Statement texts. They read the system schema VLSYSTEM; ":bN" are bind
// variables, bound in order of appearance.
namespace stmt {

// SQLOpenS20P: terminal, reader and weekday of the coming seven days.
inline constexpr char kS20P[] =
    "select distinct ZLSTRM Terminal ,trim(to_char(ZLSLES,'09')) Leser ,BAKWTG TagNr from "
    "VLSYSTEM.VLS401ZLS ,VLSYSTEM.VLS402ZKO ,VLSYSTEM.VLS404ZBR ,VLSYSTEM.VLS402ZUZ "
    ",VLSYSTEM.VLS133KAL ,VLSYSTEM.VLS133BAK where ((((((((((ZLSZKO=ZKONUM and ((ZLSTFR is "
    "not null and ZLSTFR=ZBRZBK) or (ZLSTFR is null and ZKOTFS=ZBRZBK))) and ZKOKAL=KALNUM) "
    "and ZBRZZZ=ZUZNUM) and KALDTM>=to_date(SYSDATE)) and KALDTM<=to_date((SYSDATE+6))) and "
    "KALDTM=BAKDTM) and ((ZLSSTA<>4 and ZLSSTA<>8) or ZLSSTA is null )) and ((ZKOSTA<>4 and "
    "ZKOSTA<>8) or ZKOSTA is null )) and ((ZBRSTA<>4 and ZBRSTA<>8) or ZBRSTA is null )) and "
    "((ZUZSTA<>4 and ZUZSTA<>8) or ZUZSTA is null )) order by Terminal,Leser,TagNr";

// SQLOpenS20P_Sel: as kS20P for the control area :b0.
inline constexpr char kS20P_Sel[] =
    "select distinct ZLSTRM Terminal ,trim(to_char(ZLSLES,'09')) Leser ,BAKWTG TagNr from "
    "VLSYSTEM.VLS401ZLS ,VLSYSTEM.VLS402ZKO ,VLSYSTEM.VLS404ZBR ,VLSYSTEM.VLS402ZUZ "
    ",VLSYSTEM.VLS133KAL ,VLSYSTEM.VLS133BAK where (((((((((((ZKONUM=:b0 and ZLSZKO=ZKONUM) "
    "and ((ZLSTFR is not null and ZLSTFR=ZBRZBK) or (ZLSTFR is null and ZKOTFS=ZBRZBK))) and "
    "ZKOKAL=KALNUM) and ZBRZZZ=ZUZNUM) and KALDTM>=to_date(SYSDATE)) and "
    "KALDTM<=to_date((SYSDATE+6))) and KALDTM=BAKDTM) and ((ZLSSTA<>4 and ZLSSTA<>8) or "
    "ZLSSTA is null )) and ((ZKOSTA<>4 and ZKOSTA<>8) or ZKOSTA is null )) and ((ZBRSTA<>4 "
    "and ZBRSTA<>8) or ZBRSTA is null )) and ((ZUZSTA<>4 and ZUZSTA<>8) or ZUZSTA is null )) "
    "order by Terminal,Leser,TagNr";

// SQLOpenS20PTagesPlan: time zones of terminal :b0, reader :b1, weekday :b2.
inline constexpr char kS20PTagesPlan[] =
    "select distinct ZBRZZZ from VLSYSTEM.VLS401ZLS ,VLSYSTEM.VLS402ZKO ,VLSYSTEM.VLS404ZBR "
    ",VLSYSTEM.VLS402ZUZ ,VLSYSTEM.VLS133KAL ,VLSYSTEM.VLS133BAK where "
    "((((((((((((((ZLSTRM=:b0 and ZLSLES=:b1) and ((ZLSTFR is not null and ZBRZBK=ZLSTFR) or "
    "(ZLSTFR is null and ZKOTFS=ZBRZBK))) and ZLSZKO=ZKONUM) and ZBRTTP=KALTTP) and "
    "ZKOKAL=KALNUM) and ZBRZZZ=ZUZNUM) and KALDTM>=to_date(SYSDATE)) and "
    "KALDTM<=to_date((SYSDATE+6))) and KALDTM=BAKDTM) and ((ZLSSTA<>4 and ZLSSTA<>8) or "
    "ZLSSTA is null )) and ((ZKOSTA<>4 and ZKOSTA<>8) or ZKOSTA is null )) and ((ZBRSTA<>4 "
    "and ZBRSTA<>8) or ZBRSTA is null )) and ((ZUZSTA<>4 and ZUZSTA<>8) or ZUZSTA is null )) "
    "and bakwtg=:b2)";

// The batched day plan of the full export and the selective writer, for
// two rows: the statement the walk runs is this with one branch per outer
// row of a batch (TagesPlanBatchStatement). It stands for kS20PTagesPlan,
// run once per row: each branch is that statement, untouched but for the
// numbers of its binds, as a subquery, led by the row's index in the batch
// (k). kS20PTagesPlan for terminal :b0, reader :b1, weekday :b2 and for
// terminal :b3, reader :b4, weekday :b5.
inline constexpr char kS20PTagesPlanBatch2[] =
    "SELECT 0 AS k, ZBRZZZ FROM (select distinct ZBRZZZ from VLSYSTEM.VLS401ZLS ,VLSYSTEM.VLS402ZKO "
    ",VLSYSTEM.VLS404ZBR ,VLSYSTEM.VLS402ZUZ ,VLSYSTEM.VLS133KAL ,VLSYSTEM.VLS133BAK where "
    "((((((((((((((ZLSTRM=:b0 and ZLSLES=:b1) and ((ZLSTFR is not null and ZBRZBK=ZLSTFR) or "
    "(ZLSTFR is null and ZKOTFS=ZBRZBK))) and ZLSZKO=ZKONUM) and ZBRTTP=KALTTP) and "
    "ZKOKAL=KALNUM) and ZBRZZZ=ZUZNUM) and KALDTM>=to_date(SYSDATE)) and "
    "KALDTM<=to_date((SYSDATE+6))) and KALDTM=BAKDTM) and ((ZLSSTA<>4 and ZLSSTA<>8) or "
    "ZLSSTA is null )) and ((ZKOSTA<>4 and ZKOSTA<>8) or ZKOSTA is null )) and ((ZBRSTA<>4 "
    "and ZBRSTA<>8) or ZBRSTA is null )) and ((ZUZSTA<>4 and ZUZSTA<>8) or ZUZSTA is null )) "
    "and bakwtg=:b2)) d UNION ALL SELECT 1 AS k, ZBRZZZ FROM (select distinct ZBRZZZ from "
    "VLSYSTEM.VLS401ZLS ,VLSYSTEM.VLS402ZKO ,VLSYSTEM.VLS404ZBR ,VLSYSTEM.VLS402ZUZ ,VLSYSTEM.VLS133KAL "
    ",VLSYSTEM.VLS133BAK where ((((((((((((((ZLSTRM=:b3 and ZLSLES=:b4) and ((ZLSTFR is not null "
    "and ZBRZBK=ZLSTFR) or (ZLSTFR is null and ZKOTFS=ZBRZBK))) and ZLSZKO=ZKONUM) and "
    "ZBRTTP=KALTTP) and ZKOKAL=KALNUM) and ZBRZZZ=ZUZNUM) and KALDTM>=to_date(SYSDATE)) and "
    "KALDTM<=to_date((SYSDATE+6))) and KALDTM=BAKDTM) and ((ZLSSTA<>4 and ZLSSTA<>8) or "
    "ZLSSTA is null )) and ((ZKOSTA<>4 and ZKOSTA<>8) or ZKOSTA is null )) and ((ZBRSTA<>4 "
    "and ZBRSTA<>8) or ZBRSTA is null )) and ((ZUZSTA<>4 and ZUZSTA<>8) or ZUZSTA is null )) "
    "and bakwtg=:b5)) d";

// SQLOpenS20PUhrZeit: opening intervals (HHMM) of time zone :b0.
inline constexpr char kS20PUhrZeit[] =
    "select trim(to_char(((TRUNC((ZUZVON/60))* 100)+MOD(ZUZVON,60)),'0000')) Offen_Von "
    ",trim(to_char(((TRUNC((ZUZBIS/60))* 100)+MOD(ZUZBIS,60)),'0000')) Offen_Bis from "
    "VLSYSTEM.VLS402ZUZ where ZUZNUM=:b0";

}  // namespace stmt

// The job for type code 20P, writing the run's output path: 0 done, 1 file not
// opened, 2 database error.
JobResult Fill_MGSST20P(ExportRun& run);

// Adds the records of control area `control_area` to the output path +
// "//mgsst20p_upd.imp" (replaced by the first call of a selective export,
// appended to afterwards): 0 done, 1 file not opened, 2 database error.
JobResult Fill_MGSST20P_Upd(ExportRun& run, SelectiveRun& selective, const char* control_area);

// Writes one record (271 characters, "x", CR LF) to the run's file.
void Write_MGSST20P(ExportRun& run, const S20PRow& row);

#endif  // SSTRXK_EXPORT_20P_20P_H_
