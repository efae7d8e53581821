// SSTRxkSQL, client master file (see mnd.h).
#include "db/sql_runtime.h"
#include "export/mnd/mnd.h"

long SQLOpen112Mnd(sql::Cursor& cursor) { return sql::Open(cursor, stmt::k112Mnd); }

long SQLFetch112Mnd(sql::Cursor& cursor, MndRow& row) {
  return sql::FoldFetch(
      sql::Fetch(cursor, {sql::Text(row.licence), sql::Text(row.number), sql::Text(row.name),
                          sql::Text(row.status), sql::Text(row.changed), sql::Text(row.changed_by)}));
}

long SQLClose112Mnd(sql::Cursor& cursor) { return sql::Close(cursor); }
