// SSTRxkSQL, employee status file: the cursor over the client's status
// entries of the last fifteen months with function code, department and
// badge.
#ifndef SSTRXK_EXPORT_SQL_MST_SQL_H_
#define SSTRXK_EXPORT_SQL_MST_SQL_H_

#include "db/sql_runtime.h"
#include "export/sql/mst_record.h"

// Opens the status cursor in `schema`; `client_number` makes the
// substitute badge numbers. The OPEN's status (-903 when `schema` is no
// schema name).
long SQLOpenMst(sql::Cursor& cursor, const char* schema, const char* client_number);
// Folded status: 0 row delivered, 1403 no more rows, else an error.
long SQLFetchMst(sql::Cursor& cursor, MstRow& row);
long SQLCloseMst(sql::Cursor& cursor);

#endif  // SSTRXK_EXPORT_SQL_MST_SQL_H_
