// The weekly plan file MGSST41P: the weekly time plans of the terminals for
// the coming seven days, one record per interval. The full export (type
// code 41P) and the selective writer for one control area share one cursor
// loop and one record writer.
#ifndef SSTRXK_EXPORT_41P_41P_H_
#define SSTRXK_EXPORT_41P_41P_H_

#include "base/fixed_record.h"
#include "db/sql_runtime.h"
#include "runctl/export_run.h"
#include "runctl/job_result.h"
#include "runctl/selective_run.h"

// The weekly plan record MGSST41P, 278 characters: one opening interval
// of a time plan on one weekday.

#define SSTRXK_S41P_FIELDS(FIELD, FIELD_HOLDING)                 \
  FIELD(Terminalname, 255, "ZLSTRM")                             \
  FIELD(Firma, 3, "always \"001\"")                              \
  FIELD(Zeitplan, 3, "ZBRZBK cut to its first three characters") \
  FIELD(Wochennummer, 2, "ZLSLES as two digits")                 \
  FIELD(Zeitzone, 5, "ZBRZZZ")                                   \
  FIELD(Tagnr, 1, "BAKWTG")                                      \
  FIELD(Uhrzeit_Von, 4, "start of the interval, HHMM")           \
  FIELD(Uhrzeit_Bis, 4, "end of the interval, HHMM")

// One weekly plan row.
struct S41PRow {
  SSTRXK_RECORD_FIELDS(SSTRXK_S41P_FIELDS)
};

// SSTRxkSQL, weekly plan file MGSST41P: one row per terminal, time plan,
// week number, time zone, weekday and interval of the coming seven days, for
// all readers or for those of one control area.

// Folded statuses: 0 row, 1403 no more rows, else an error.
long SQLOpenS41P(sql::Cursor& cursor);
long SQLFetchS41P(sql::Cursor& cursor, S41PRow& row);
long SQLCloseS41P(sql::Cursor& cursor);

long SQLOpenS41P_Sel(sql::Cursor& cursor, const char* control_area);
long SQLFetchS41P_Sel(sql::Cursor& cursor, S41PRow& row);
long SQLCloseS41P_Sel(sql::Cursor& cursor);

// Statement texts. They read the system schema VLSYSTEM; ":bN" are bind
// variables, bound in order of appearance.
namespace stmt {

// SQLOpenS41P: weekly plan intervals of the coming seven days.
inline constexpr char kS41P[] =
    "select distinct ZLSTRM Terminalname ,'001' Firma ,ZBRZBK Zeitplan "
    ",trim(to_char(ZLSLES,'09')) Wochennummer ,ZBRZZZ Zeitzone ,BAKWTG Tagnr "
    ",trim(to_char(((TRUNC((ZUZVON/60),0)* 100)+MOD(ZUZVON,60)),'0000')) Uhrzeit_Von "
    ",trim(to_char(((TRUNC((ZUZBIS/60),0)* 100)+MOD(ZUZBIS,60)),'0000')) Uhrzeit_Bis from "
    "VLSYSTEM.VLS401ZLS ,VLSYSTEM.VLS402ZKO ,VLSYSTEM.VLS404ZBR ,VLSYSTEM.VLS402ZUZ "
    ",VLSYSTEM.VLS133KAL ,VLSYSTEM.VLS133BAK where (((((((((((ZLSZKO=ZKONUM and "
    "ZLSZKO=ZBRZKO) and ZBRZZZ=ZUZNUM) and ZKOKAL=KALNUM) and ZBRTTP=KALTTP) and "
    "KALDTM>=to_date(SYSDATE)) and KALDTM<=to_date((SYSDATE+6))) and KALDTM=BAKDTM) and "
    "((ZLSSTA<>4 and ZLSSTA<>8) or ZLSSTA is null )) and ((ZKOSTA<>4 and ZKOSTA<>8) or ZKOSTA "
    "is null )) and ((ZBRSTA<>4 and ZBRSTA<>8) or ZBRSTA is null )) and ((ZUZSTA<>4 and "
    "ZUZSTA<>8) or ZUZSTA is null )) order by "
    "Terminalname,Firma,Zeitplan,Wochennummer,Tagnr,Uhrzeit_Von";

// SQLOpenS41P_Sel: as kS41P for the control area :b0.
inline constexpr char kS41P_Sel[] =
    "select distinct ZLSTRM Terminalname ,'001' Firma ,ZBRZBK Zeitplan "
    ",trim(to_char(ZLSLES,'09')) Wochennummer ,ZBRZZZ Zeitzone ,BAKWTG Tagnr "
    ",trim(to_char(((TRUNC((ZUZVON/60),0)* 100)+MOD(ZUZVON,60)),'0000')) Uhrzeit_Von "
    ",trim(to_char(((TRUNC((ZUZBIS/60),0)* 100)+MOD(ZUZBIS,60)),'0000')) Uhrzeit_Bis from "
    "VLSYSTEM.VLS401ZLS ,VLSYSTEM.VLS402ZKO ,VLSYSTEM.VLS404ZBR ,VLSYSTEM.VLS402ZUZ "
    ",VLSYSTEM.VLS133KAL ,VLSYSTEM.VLS133BAK where ((((((((((((ZKONUM=:b0 and ZLSZKO=ZKONUM) "
    "and ZLSZKO=ZBRZKO) and ZBRZZZ=ZUZNUM) and ZKOKAL=KALNUM) and ZBRTTP=KALTTP) and "
    "KALDTM>=to_date(SYSDATE)) and KALDTM<=to_date((SYSDATE+6))) and KALDTM=BAKDTM) and "
    "((ZLSSTA<>4 and ZLSSTA<>8) or ZLSSTA is null )) and ((ZKOSTA<>4 and ZKOSTA<>8) or ZKOSTA "
    "is null )) and ((ZBRSTA<>4 and ZBRSTA<>8) or ZBRSTA is null )) and ((ZUZSTA<>4 and "
    "ZUZSTA<>8) or ZUZSTA is null )) order by "
    "Terminalname,Firma,Zeitplan,Wochennummer,Tagnr,Uhrzeit_Von";

}  // namespace stmt

// The job for type code 41P, writing the run's output path: 0 done, 1 file not
// opened, 2 database error.
JobResult Fill_MGSST41P(ExportRun& run);

// Adds the records of control area `control_area` to the output path +
// "//mgsst41p_upd.imp" (replaced by the first call of a selective export,
// appended to afterwards): 0 done, 1 file not opened, 2 database error.
JobResult Fill_MGSST41P_Upd(ExportRun& run, SelectiveRun& selective, const char* control_area);

// Writes one record (277 characters, "x", CR LF) to the run's file.
void Write_MGSST41P(ExportRun& run, const S41PRow& row);

#endif  // SSTRXK_EXPORT_41P_41P_H_
