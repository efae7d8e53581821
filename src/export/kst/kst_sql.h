// SSTRxkSQL, cost-centre file: the cursor over the cost centres of the
// current client's schema that are not retired (status 4 or 8).
#ifndef SSTRXK_EXPORT_KST_KST_SQL_H_
#define SSTRXK_EXPORT_KST_KST_SQL_H_

#include "db/sql_backend.h"
#include "db/sql_runtime.h"
#include "export/kst/kst_record.h"

// Status of a KstApz that needs more than the 7 characters of its field: the
// fetch reports it instead of writing a cut number.
inline constexpr long kKstApzTooWide = sql::kValueTooLong;

// Removes trailing blanks and tabs from the zero-terminated `text` in place;
// a text of blanks and tabs only becomes empty.
void RightTrim(char* text);

// Builds the cursor text with `schema` and opens it; the OPEN's status
// (-903 for a schema name that is no identifier).
long SQL_Open_Kst(sql::Cursor& cursor, const char* schema);
// The raw status of the fetch, not folded: 0 row delivered, 1403 no more
// rows, anything else an error (-1405 for a NULL KstNum, which is fetched
// without indicator; kKstApzTooWide for a KstApz beyond -999999..9999999).
long SQL_Fetch_Kst(sql::Cursor& cursor, KstRow& row);
long SQL_Close_Kst(sql::Cursor& cursor);

// Statement texts. A "%s" followed by a dot stands for the client's schema
// name and is filled in with the client's schema before the text is prepared;
// ":bN" are bind variables, bound in order of appearance. The unqualified
// single-row lookups read the session's current schema, which the client
// loop has switched to the client.
namespace stmt {

// SQL_Open_Kst: cost centres not in status 4 or 8.
inline constexpr char kKst[] =
    "SELECT KstNum, KstTxt, KstErf, KstApz FROM %s.O1003KstStelle WHERE (KstSta <> 4 AND "
    "KstSta <> 8) OR KstSta IS NULL ORDER BY KstNum";

}  // namespace stmt

#endif  // SSTRXK_EXPORT_KST_KST_SQL_H_
