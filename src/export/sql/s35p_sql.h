// SSTRxkSQL, permission file MGSST35P: the permission rows of every reader
// (terminal, class, reader, control area, time zone, booking flag), for all
// readers or for those of one control area.
#ifndef SSTRXK_EXPORT_SQL_S35P_SQL_H_
#define SSTRXK_EXPORT_SQL_S35P_SQL_H_

#include "db/sql_runtime.h"
#include "export/sql/s35p_record.h"

// Folded statuses: 0 row, 1403 no more rows, else an error. The fetch turns
// the booking flag into one decimal digit; values below 0 or above 9 give "0".
long SQLOpenS35P(sql::Cursor& cursor);
long SQLFetchS35P(sql::Cursor& cursor, S35PRow& row);
long SQLCloseS35P(sql::Cursor& cursor);

long SQLOpenS35P_Sel(sql::Cursor& cursor, const char* control_area);
long SQLFetchS35P_Sel(sql::Cursor& cursor, S35PRow& row);
long SQLCloseS35P_Sel(sql::Cursor& cursor);

#endif  // SSTRXK_EXPORT_SQL_S35P_SQL_H_
