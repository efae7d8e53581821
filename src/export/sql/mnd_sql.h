// SSTRxkSQL, client master file: the cursor over the product's client table.
#ifndef SSTRXK_EXPORT_SQL_MND_SQL_H_
#define SSTRXK_EXPORT_SQL_MND_SQL_H_

#include "export/sql/mnd_record.h"

long SQLOpen112Mnd();
// Folded status: 0 row delivered, 1403 no more rows, else an error.
long SQLFetch112Mnd(MndRow& row);
long SQLClose112Mnd();

#endif  // SSTRXK_EXPORT_SQL_MND_SQL_H_
