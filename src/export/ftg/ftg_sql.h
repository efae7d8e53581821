// SSTRxkSQL, holiday file: the holiday cursor over the client's calendars and
// day types and the system schema's terminals, and the lookup of a text in
// the client's text dictionary.
#ifndef SSTRXK_EXPORT_FTG_FTG_SQL_H_
#define SSTRXK_EXPORT_FTG_FTG_SQL_H_

#include <cstdint>

#include "db/sql_runtime.h"
#include "export/ftg/ftg_record.h"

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

// Statement texts. A "%s" followed by a dot stands for the client's schema
// name and is filled in with the client's schema before the text is prepared;
// ":bN" are bind variables, bound in order of appearance. The unqualified
// single-row lookups read the session's current schema, which the client
// loop has switched to the client.
namespace stmt {

// SQLOpenFtg: holidays from last year on for every terminal.
inline constexpr char kFtg[] =
    "SELECT DISTINCT ZLSTRM, to_char(KA2DTM,'YYYY') as Jahr, to_char(KA2DTM,'YYYYMMDD') as "
    "Datum, TT2TXT, TT2KRT, KA2NUM, KA2TTP, TRMSPR FROM %s.VLS133KA2, VLSYSTEM.VLS401zls, "
    "VLSYSTEM.VLS402zko, %s.VLS132TT2, VLSYSTEM.VLS1140TRM WHERE ZLSZKO = ZKONUM AND "
    "TO_CHAR(KA2DTM,'YYYY') >= TO_CHAR(SYSDATE,'YYYY') - 1 AND KA2TTP = TT2NUM AND TT2FTG = 1 "
    "AND TRMNAM = ZLSTRM ORDER BY ZLSTRM, DATUM, KA2NUM";

// SQLReadDi2Txt: dictionary text of key :b0, field :b1, language :b2.
inline constexpr char kDi2Txt[] =
    "SELECT DI2TXT FROM %s.VLS122DI2 WHERE DI2KEY = :b0 AND DI2FNA = :b1 AND DI2SPR = :b2";

}  // namespace stmt

#endif  // SSTRXK_EXPORT_FTG_FTG_SQL_H_
