// SSTRxkSQL, employee status file (see mst.h).

#include <string>

#include "db/sql_runtime.h"
#include "export/common/schema_statement.h"
#include "export/mst/mst.h"

long SQLOpenMst(sql::Cursor& cursor, const char* schema, const char* client_number) {
  std::string statement;
  long status = BuildSchemaStatement(stmt::kMst, schema, statement);
  if (status != sql::kOk) return status;
  return sql::Open(cursor, statement, {sql::In(client_number)});
}

long SQLFetchMst(sql::Cursor& cursor, MstRow& row) {
  return sql::FoldFetch(sql::Fetch(
      cursor,
      {sql::Text(row.badge), sql::Text(row.status), sql::Text(row.period), sql::Text(row.function_text),
       sql::Text(row.description), sql::Text(row.function_short), sql::Text(row.cost_centre),
       sql::Text(row.start), sql::Text(row.department), sql::Text(row.time), sql::Text(row.function_code)}));
}

long SQLCloseMst(sql::Cursor& cursor) { return sql::Close(cursor); }
