// SSTRxkSQL, holiday file (see ftg.h).
#include <string>

#include "db/sql_runtime.h"
#include "export/common/schema_statement.h"
#include "export/ftg/ftg.h"

// Fills the schema into the statement text first, so a schema the builder rejects returns its
// status before any open.
long SQLOpenFtg(sql::Cursor& cursor, const char* schema) {
  std::string statement;
  long status = BuildSchemaStatement(stmt::kFtg, schema, statement);
  if (status != sql::kOk) return status;
  return sql::Open(cursor, statement);
}

// Binds in the SELECT's column order; licence and number have no column, so they stay as the
// caller sets them.
long SQLFetchFtg(sql::Cursor& cursor, FtgRow& row) {
  return sql::FoldFetch(
      sql::Fetch(cursor, {sql::Text(row.terminal), sql::Text(row.year), sql::Text(row.date),
                          sql::Text(row.text), sql::Text(row.short_text), sql::Text(row.calendar),
                          sql::Key(row.day_type), sql::Int32(row.language)}));
}

long SQLCloseFtg(sql::Cursor& cursor) { return sql::Close(cursor); }

long SQLReadDi2Txt(const char* schema, const char* key, const char* field_name, long language,
                   Di2Text& text) {
  // Cleared first, so a failed open or a 1403 miss leaves the text empty.
  text.Clear();
  std::string statement;
  long status = BuildSchemaStatement(stmt::kDi2Txt, schema, statement);
  if (status != sql::kOk) return status;
  // The same text for every holiday of a client: the database reuses its
  // prepared statement, only the bound values change.
  sql::Cursor cursor;
  status = sql::Open(cursor, statement, {sql::In(key), sql::In(field_name), sql::In(language)});
  if (status == sql::kOk) {
    // Fetched into a local copy, so `text` changes only on success or a NULL text, which counts as
    // found but empty.
    Di2Text fetched;
    status = sql::Fetch(cursor, {sql::Text(fetched)});
    if (status == sql::kOk || status == sql::kNullFetched) text = fetched;
  }
  // The close's status is dropped: the caller gets the open's or fetch's.
  sql::Close(cursor);
  return status;
}
