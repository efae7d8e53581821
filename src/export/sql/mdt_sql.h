// SSTRxkSQL, employee detail file: the cursor over the single days of the
// client's status entries on which the employee has a target time.
#ifndef SSTRXK_EXPORT_SQL_MDT_SQL_H_
#define SSTRXK_EXPORT_SQL_MDT_SQL_H_

#include "db/sql_runtime.h"
#include "export/sql/mdt_record.h"

// Opens the detail cursor in `schema`; the OPEN's status (-903 when
// `schema` is no schema name).
long SQLOpenMdt(sql::Cursor& cursor, const char* schema);
// Folded status: 0 row delivered, 1403 no more rows, else an error.
long SQLFetchMdt(sql::Cursor& cursor, MdtRow& row);
long SQLCloseMdt(sql::Cursor& cursor);

#endif  // SSTRXK_EXPORT_SQL_MDT_SQL_H_
