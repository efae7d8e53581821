// The client cursor: the clients of the system schema that take part in
// per-client jobs (MNDKON 0, schema set), in the database's order.
#ifndef SSTRXK_DB_CLIENT_CURSOR_H_
#define SSTRXK_DB_CLIENT_CURSOR_H_

#include "base/fixed_text.h"
#include "db/sql_runtime.h"

// A client as the client cursor delivers it; the run state keeps the
// current one (CurrentClient), whose client number the selective export
// sets itself.
struct ClientRow {
  FixedText<6> licence;  // MNDLIZ
  FixedText<6> number;   // MNDNUM
  FixedText<21> schema;  // MNDSCH
  FixedText<6> site;     // MNDSTO
};

long SQLOpenVls112Mnd(sql::Cursor& cursor);

// Fetches the next client into `client`. Folded status: 0 row, 1403 no more
// clients, else an error. A value longer than its field (licence, client
// and site number 5, schema 20 characters) is reported as -1406 instead of
// being cut: a cut client number or schema would name another client.
long SQLFetchVls112Mnd(sql::Cursor& cursor, ClientRow& client);

long SQLCloseVls112Mnd(sql::Cursor& cursor);

#endif  // SSTRXK_DB_CLIENT_CURSOR_H_
