// SSTRxkSQL, holiday file: the holiday cursor over the client's calendars and
// day types and the system schema's terminals, and the lookup of a text in
// the client's text dictionary.
#ifndef SSTRXK_EXPORT_SQL_FTG_SQL_H_
#define SSTRXK_EXPORT_SQL_FTG_SQL_H_

#include <cstdint>

#include "db/sql_runtime.h"
#include "export/sql/ftg_record.h"

// Capacity of a dictionary text: 120 characters and the terminator.
using Di2Text = FixedText<121>;

// Opens the holiday cursor in `schema`; the OPEN's status (-903 when
// `schema` is no schema name).
long SQLOpenFtg(sql::Cursor& cursor, const char* schema);
// Folded status: 0 row delivered, 1403 no more rows, else an error.
long SQLFetchFtg(sql::Cursor& cursor, FtgRow& row);
long SQLCloseFtg(sql::Cursor& cursor);

// Looks up the text of dictionary key `key` (such as "20#"), field
// `field_name` and language `language` in `schema`'s dictionary. Clears
// `text`; on 0 it holds the first matching row's text (empty for a NULL
// text). Returns the lookup's status: 0, 1403 without a row, or the error of
// the failed open or fetch.
long SQLReadDi2Txt(const char* schema, const char* key, const char* field_name, long language, Di2Text& text);

#endif  // SSTRXK_EXPORT_SQL_FTG_SQL_H_
