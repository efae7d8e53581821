// SSTRxkSQL, employee status file: the cursor over the client's status
// entries of the last fifteen months with function code, department and
// badge.
#ifndef SSTRXK_EXPORT_MST_MST_SQL_H_
#define SSTRXK_EXPORT_MST_MST_SQL_H_

#include "db/sql_runtime.h"
#include "export/mst/mst_record.h"

// Opens the status cursor in `schema`; `client_number` makes the
// substitute badge numbers. The OPEN's status (-903 when `schema` is no
// schema name).
long SQLOpenMst(sql::Cursor& cursor, const char* schema, const char* client_number);
// Folded status: 0 row delivered, 1403 no more rows, else an error.
long SQLFetchMst(sql::Cursor& cursor, MstRow& row);
long SQLCloseMst(sql::Cursor& cursor);

// Statement texts. A "%s" followed by a dot stands for the client's schema
// name and is filled in with the client's schema before the text is prepared;
// ":bN" are bind variables, bound in order of appearance. The unqualified
// single-row lookups read the session's current schema, which the client
// loop has switched to the client.
namespace stmt {

// The month window of the status and detail cursors starts at midnight of
// the first day of the month fifteen months back: with CURRENT_DATE itself
// the bound would carry the time of day of the run, and an entry ending on
// that first day (stored at midnight) would fall out of the window.

// SQLOpenMst: status entries; :b0 the client number for the substitute badge.
inline constexpr char kMst[] =
    "SELECT DISTINCT COALESCE(AswNum, :b0 || '_' || PnrNum) as AswNum, BvfGen as Status, "
    "TO_CHAR(BvfVon, 'DD.MM.YYYY') || ' - ' || TO_CHAR(BvfBis, 'DD.MM.YYYY') as VonBis, "
    "FcdTxt, ' ' as Statusbesch, FcdKrt, BvfKst, TO_CHAR(BvfVon, 'yyyymmdd') as Von, ZuoAbt, "
    "TO_CHAR(BvfUh1, 'HH24MI') as BvfUh1, FcdNum FROM %s.vls382bvf,%s.vls131fcd,%s.vls311zuo, "
    "%s.vls300pnr LEFT JOIN vlsystem.vls301asw ON PnrNum = AswPnr AND AswGvo <= "
    "trunc(CURRENT_DATE) AND (AswGbi >= trunc(CURRENT_DATE) OR AswGbi is NULL) WHERE BvfPnr = "
    "PnrNum AND BvfFc1 = FcdNum AND BvfBis >= last_day(add_months(trunc(CURRENT_DATE), -16)) + 1 "
    "AND BvfGen < 16 AND FcdMap = 1 AND PnrNum = ZuoPnr AND ZuoGvo <= BvfVon AND (ZuoGbi IS NULL "
    "OR ZuoGbi >= BvfVon) ORDER by AswNum, Von";

}  // namespace stmt

#endif  // SSTRXK_EXPORT_MST_MST_SQL_H_
