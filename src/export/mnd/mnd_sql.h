// SSTRxkSQL, client master file: the cursor over the product's client table.
#ifndef SSTRXK_EXPORT_MND_MND_SQL_H_
#define SSTRXK_EXPORT_MND_MND_SQL_H_

#include "db/sql_runtime.h"
#include "export/mnd/mnd_record.h"

long SQLOpen112Mnd(sql::Cursor& cursor);
// Folded status: 0 row delivered, 1403 no more rows, else an error.
long SQLFetch112Mnd(sql::Cursor& cursor, MndRow& row);
long SQLClose112Mnd(sql::Cursor& cursor);

// Statement texts. A "%s" followed by a dot stands for the client's schema
// name and is filled in with the client's schema before the text is prepared;
// ":bN" are bind variables, bound in order of appearance. The unqualified
// single-row lookups read the session's current schema, which the client
// loop has switched to the client.
namespace stmt {

// SQLOpen112Mnd: every row of the client table.
inline constexpr char k112Mnd[] =
    "select distinct MNDLIZ Mnd_Lizenz ,MNDNUM Mnd_Nr ,MNDNA1 Mnd_Bezeichnung ,MNDSTA "
    "Mnd_Status ,to_char(MNDDAT,'yyyymmddhh24miss') Aenderungsdatum ,MNDERF Aenderung_durch "
    "from VLSYSTEM.VLS112MND order by Mnd_Nr";

}  // namespace stmt

#endif  // SSTRXK_EXPORT_MND_MND_SQL_H_
