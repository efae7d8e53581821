// SSTRxkSQL, employee detail file: the cursor over the single days of the
// client's status entries on which the employee has a target time.
#ifndef SSTRXK_EXPORT_MDT_MDT_SQL_H_
#define SSTRXK_EXPORT_MDT_MDT_SQL_H_

#include "db/sql_runtime.h"
#include "export/mdt/mdt_record.h"

// Opens the detail cursor in `schema`; the OPEN's status (-903 when
// `schema` is no schema name).
long SQLOpenMdt(sql::Cursor& cursor, const char* schema);
// Folded status: 0 row delivered, 1403 no more rows, else an error.
long SQLFetchMdt(sql::Cursor& cursor, MdtRow& row);
long SQLCloseMdt(sql::Cursor& cursor);

// Statement texts. A "%s" followed by a dot stands for the client's schema
// name and is filled in with the client's schema before the text is prepared;
// ":bN" are bind variables, bound in order of appearance. The unqualified
// single-row lookups read the session's current schema, which the client
// loop has switched to the client.
namespace stmt {

// The month window starts at midnight of the first day of the month
// fifteen months back, as the status cursor's does (mst_sql.h).

// SQLOpenMdt: status entries broken down to the days with target time.
inline constexpr char kMdt[] =
    "SELECT DISTINCT TO_CHAR(BakDtm, 'dd.mm.yyyy') as Datum, AswNum, FcdTxt, ' ', BvfGen, "
    "FcdKrt, FcdNum FROM %s.Vls382Bvf, VLSYSTEM.Vls301Asw, %s.Vls131Fcd, VLSYSTEM.Vls133Bak "
    "WHERE AswGvo <= trunc(CURRENT_DATE) AND (AswGbi >= trunc(CURRENT_DATE) OR AswGbi is "
    "null) AND AswPnr = BvfPnr AND BvfGen in (2,3,5,7,9,10) AND BvfBis >= "
    "last_day(add_months(trunc(CURRENT_DATE), -16)) + 1 AND BvfFc1 = FcdNum AND BakDtm >= BvfVon and "
    "BakDtm <= BvfBis AND FcdKrt is not null and Fcdkrt > ' ' AND EXISTS (select ztgvon from "
    "%s.Vls329Ztg, %s.Vls140Azv where ztgpnr = bvfpnr and ztgvon = bakdtm and ztgazt = azvnum "
    "and azvgvo <= ztgvon and (azvgbi is null or azvgbi >= ztgvon) and azvsol > 0) ORDER BY "
    "AswNum, Datum";

}  // namespace stmt

#endif  // SSTRXK_EXPORT_MDT_MDT_SQL_H_
