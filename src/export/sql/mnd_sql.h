// SSTRxkSQL, client master file: the cursor over the product's client table.
#ifndef SSTRXK_EXPORT_SQL_MND_SQL_H_
#define SSTRXK_EXPORT_SQL_MND_SQL_H_

#include "db/sql_runtime.h"
#include "export/sql/mnd_record.h"

long SQLOpen112Mnd(sql::Cursor& cursor);
// Folded status: 0 row delivered, 1403 no more rows, else an error.
long SQLFetch112Mnd(sql::Cursor& cursor, MndRow& row);
long SQLClose112Mnd(sql::Cursor& cursor);

#endif  // SSTRXK_EXPORT_SQL_MND_SQL_H_
