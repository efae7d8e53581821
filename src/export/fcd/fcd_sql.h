// SSTRxkSQL, function-code file: the cursor over the function codes of the
// current client's schema that are marked for the terminals (FcdMap 1).
#ifndef SSTRXK_EXPORT_FCD_FCD_SQL_H_
#define SSTRXK_EXPORT_FCD_FCD_SQL_H_

#include "db/sql_runtime.h"
#include "export/fcd/fcd_record.h"

// Builds the cursor text with `schema` and opens it; the OPEN's status
// (-903 for a schema name that is no identifier).
long SQLOpenFcd(sql::Cursor& cursor, const char* schema);
// Folded status: 0 row delivered, 1403 no more rows, else an error.
long SQLFetchFcd(sql::Cursor& cursor, FcdRow& row);
long SQLCloseFcd(sql::Cursor& cursor);

// Statement texts. A "%s" followed by a dot stands for the client's schema
// name and is filled in with the client's schema before the text is prepared;
// ":bN" are bind variables, bound in order of appearance. The unqualified
// single-row lookups read the session's current schema, which the client
// loop has switched to the client.
namespace stmt {

// SQLOpenFcd: function codes marked for the terminals.
inline constexpr char kFcd[] =
    "SELECT FcdNum, FcdKrt, FcdTxt, FcdTyp, FcdFcd FROM %s.Vls131Fcd WHERE FcdMap = 1 ORDER "
    "BY FcdNum";

}  // namespace stmt

#endif  // SSTRXK_EXPORT_FCD_FCD_SQL_H_
