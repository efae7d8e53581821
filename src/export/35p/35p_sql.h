// SSTRxkSQL, permission file MGSST35P: the permission rows of every reader
// (terminal, class, reader, control area, time zone, booking flag), for all
// readers or for those of one control area.
#ifndef SSTRXK_EXPORT_35P_35P_SQL_H_
#define SSTRXK_EXPORT_35P_35P_SQL_H_

#include "db/sql_runtime.h"
#include "export/35p/35p_record.h"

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

#endif  // SSTRXK_EXPORT_35P_35P_SQL_H_
