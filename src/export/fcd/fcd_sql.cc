// SSTRxkSQL, function-code file (see fcd.h).
#include <string>

#include "db/sql_runtime.h"
#include "export/common/schema_statement.h"
#include "export/fcd/fcd.h"

long SQLOpenFcd(sql::Cursor& cursor, const char* schema) {
  std::string statement;
  long status = BuildSchemaStatement(stmt::kFcd, schema, statement);
  if (status != sql::kOk) return status;
  return sql::Open(cursor, statement);
}

long SQLFetchFcd(sql::Cursor& cursor, FcdRow& row) {
  return sql::FoldFetch(sql::Fetch(cursor, {sql::Text(row.number), sql::Text(row.krt), sql::Text(row.text),
                                            sql::Text(row.typ), sql::Text(row.fcd)}));
}

long SQLCloseFcd(sql::Cursor& cursor) { return sql::Close(cursor); }
