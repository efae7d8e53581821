// SSTRxkSQL, function-code file: the cursor over the function codes of the
// current client's schema that are marked for the terminals (FcdMap 1).
#ifndef SSTRXK_EXPORT_SQL_FCD_SQL_H_
#define SSTRXK_EXPORT_SQL_FCD_SQL_H_

#include "db/sql_runtime.h"
#include "export/sql/fcd_record.h"

// Builds the cursor text with `schema` and opens it; the OPEN's status
// (-903 for a schema name that is no identifier).
long SQLOpenFcd(sql::Cursor& cursor, const char* schema);
// Folded status: 0 row delivered, 1403 no more rows, else an error.
long SQLFetchFcd(sql::Cursor& cursor, FcdRow& row);
long SQLCloseFcd(sql::Cursor& cursor);

#endif  // SSTRXK_EXPORT_SQL_FCD_SQL_H_
