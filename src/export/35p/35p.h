// The permission file MGSST35P: one record per terminal, permission class,
// reader, control area, time zone and booking flag. The full export (type
// code 35P) and the selective writer for one control area share one cursor
// loop and one record writer.
#ifndef SSTRXK_EXPORT_35P_35P_H_
#define SSTRXK_EXPORT_35P_35P_H_

#include "base/fixed_record.h"
#include "db/sql_runtime.h"
#include "runctl/export_run.h"
#include "runctl/job_result.h"
#include "runctl/selective_run.h"

// The permission record MGSST35P, 282 characters: one permission class
// on one reader.

#define SSTRXK_S35P_FIELDS(FIELD, FIELD_HOLDING)                   \
  FIELD(Terminalname, 255, "ZLSTRM")                               \
  FIELD(Firma, 3, "always \"001\"")                                \
  FIELD(Berechtigungsklasse, 5, "ZBRZBK")                          \
  FIELD(Leser, 2, "ZLSLES as two digits")                          \
  FIELD(WocheLeser, 2, "ZLSLES as two digits again")               \
  FIELD(Wochenplan, 3, "ZBRZBK cut to its first three characters") \
  FIELD(Kontrollbereich, 5, "ZLSZKO")                              \
  FIELD(Zeitzone, 5, "ZBRZZZ")                                     \
  FIELD(Zeitbuchung_erlaubt, 1, "booking flag ZBRZTB as one digit, \"0\" to \"9\"")

// One permission row.
struct S35PRow {
  SSTRXK_RECORD_FIELDS(SSTRXK_S35P_FIELDS)
};

// SSTRxkSQL, permission file MGSST35P: the permission rows of every reader
// (terminal, class, reader, control area, time zone, booking flag), for all
// readers or for those of one control area.

// Folded statuses: 0 row, 1403 no more rows, else an error. The fetch turns
// the booking flag into one decimal digit; values below 0 or above 9 give "0".
long SQLOpenS35P(sql::Cursor& cursor);
long SQLFetchS35P(sql::Cursor& cursor, S35PRow& row);
long SQLCloseS35P(sql::Cursor& cursor);

long SQLOpenS35P_Sel(sql::Cursor& cursor, const char* control_area);
long SQLFetchS35P_Sel(sql::Cursor& cursor, S35PRow& row);
long SQLCloseS35P_Sel(sql::Cursor& cursor);

// Statement texts. They read the system schema VLSYSTEM; ":bN" are bind
// variables, bound in order of appearance.
namespace stmt {

// SQLOpenS35P: permission rows of every terminal reader.
inline constexpr char kS35P[] =
    "select distinct ZLSTRM Terminalname ,'001' Firma ,ZBRZBK Berechtigungsklasse "
    ",trim(to_char(ZLSLES,'09')) Leser ,trim(to_char(ZLSLES,'09')) WocheLeser ,ZBRZBK "
    "Wochenplan ,ZLSZKO Kontrollbereich ,ZBRZZZ Zeitzone , coalesce (ZBRZTB,0) "
    "Zeitbuchung_erlaubt from VLSYSTEM.VLS401ZLS ,VLSYSTEM.VLS402ZKO ,VLSYSTEM.VLS404ZBR "
    "where ((((ZLSZKO=ZKONUM and ZLSZKO=ZBRZKO) and ((ZLSSTA<>4 and ZLSSTA<>8) or ZLSSTA is "
    "null )) and ((ZKOSTA<>4 and ZKOSTA<>8) or ZKOSTA is null )) and ((ZBRSTA<>4 and "
    "ZBRSTA<>8) or ZBRSTA is null )) order by Terminalname,Firma,Berechtigungsklasse,Leser";

// SQLOpenS35P_Sel: as kS35P for the control area :b0.
inline constexpr char kS35P_Sel[] =
    "select distinct ZLSTRM Terminalname ,'001' Firma ,ZBRZBK Berechtigungsklasse "
    ",trim(to_char(ZLSLES,'09')) Leser ,trim(to_char(ZLSLES,'09')) WocheLeser ,ZBRZBK "
    "Wochenplan ,ZLSZKO Kontrollbereich ,ZBRZZZ Zeitzone , coalesce (ZBRZTB,0) "
    "Zeitbuchung_erlaubt from VLSYSTEM.VLS401ZLS ,VLSYSTEM.VLS402ZKO ,VLSYSTEM.VLS404ZBR "
    "where (((((ZKONUM=:b0 and ZLSZKO=ZKONUM) and ZLSZKO=ZBRZKO) and ((ZLSSTA<>4 and "
    "ZLSSTA<>8) or ZLSSTA is null )) and ((ZKOSTA<>4 and ZKOSTA<>8) or ZKOSTA is null )) and "
    "((ZBRSTA<>4 and ZBRSTA<>8) or ZBRSTA is null )) order by "
    "Terminalname,Firma,Berechtigungsklasse,Leser";

}  // namespace stmt

// The job for type code 35P, writing the run's output path: 0 done, 1 file not
// opened, 2 database error.
JobResult Fill_MGSST35P(ExportRun& run);

// Adds the records of control area `control_area` to the output path +
// "//mgsst35p_upd.imp" (replaced by the first call of a selective export,
// appended to afterwards): 0 done, 1 file not opened, 2 database error.
JobResult Fill_MGSST35P_Upd(ExportRun& run, SelectiveRun& selective, const char* control_area);

// Writes one record (281 characters, "x", CR LF) to the run's file.
void Write_MGSST35P(ExportRun& run, const S35PRow& row);

#endif  // SSTRXK_EXPORT_35P_35P_H_
