// SSTRxkSQL, weekly plan file MGSST41P: one row per terminal, time plan,
// week number, time zone, weekday and interval of the coming seven days, for
// all readers or for those of one control area.
#ifndef SSTRXK_EXPORT_SQL_S41P_SQL_H_
#define SSTRXK_EXPORT_SQL_S41P_SQL_H_

#include "db/sql_runtime.h"
#include "export/sql/s41p_record.h"

// Folded statuses: 0 row, 1403 no more rows, else an error.
long SQLOpenS41P(sql::Cursor& cursor);
long SQLFetchS41P(sql::Cursor& cursor, S41PRow& row);
long SQLCloseS41P(sql::Cursor& cursor);

long SQLOpenS41P_Sel(sql::Cursor& cursor, const char* control_area);
long SQLFetchS41P_Sel(sql::Cursor& cursor, S41PRow& row);
long SQLCloseS41P_Sel(sql::Cursor& cursor);

#endif  // SSTRXK_EXPORT_SQL_S41P_SQL_H_
