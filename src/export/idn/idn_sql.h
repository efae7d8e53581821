// SSTRxkSQL, badge master file: the badge cursor of one client (all badges
// valid today, or one badge), the BSVMAP lookup of each fetched holder and the
// two PERSONALSTAMM lookups of cost centre and calendar.
#ifndef SSTRXK_EXPORT_IDN_IDN_SQL_H_
#define SSTRXK_EXPORT_IDN_IDN_SQL_H_

#include "db/sql_backend.h"
#include "db/sql_runtime.h"
#include "export/idn/idn_record.h"

// Status of a looked-up value that does not fit its record field: reported
// rather than cut, since a cut calendar would name another calendar.
inline constexpr long kIdsValueTooLong = sql::kValueTooLong;

// The product version from which the badge file reads the holder's calendar
// as well (SQLReadKstKal); below it, only the cost centre.
inline constexpr double kCalendarLookupVersion = 5.9;

// The badges of client `client_number` valid today, holders from
// `schema`. The OPEN's status (-903 for a schema name that is no
// identifier).
long SQLOpenIDS(sql::Cursor& cursor, const char* schema, const char* client_number);
// Folded status: 0 row delivered (with the BSVMAP lookup done), 1403 no more
// rows, else the status of the failed fetch or of a BSVMAP lookup that
// failed other than by finding nothing.
long SQLFetchIDS(sql::Cursor& cursor, IdnRow& row);
long SQLCloseIDS(sql::Cursor& cursor);

// The same for the one badge `badge`, when it is valid today.
long SQLOpenIDS_Sel(sql::Cursor& cursor, const char* schema, const char* badge, const char* client_number);
long SQLFetchIDS_Sel(sql::Cursor& cursor, IdnRow& row);
long SQLCloseIDS_Sel(sql::Cursor& cursor);

// Cost centre of the row's holder into field 23 (session schema). Returns the
// status: 0 read, 1403 no PERSONALSTAMM row (field stays empty), -2112 more
// than one row, another negative status on an error.
long SQLReadKst(IdnRow& row);
// Cost centre and calendar into fields 23 and 24; statuses as SQLReadKst,
// and kIdsValueTooLong (fields left empty) for a calendar longer than 3.
long SQLReadKstKal(IdnRow& row);

// Statement texts. A "%s" followed by a dot stands for the client's schema
// name and is filled in with the client's schema before the text is prepared;
// ":bN" are bind variables, bound in order of appearance. The unqualified
// single-row lookups read the session's current schema, which the client
// loop has switched to the client.
namespace stmt {

// SQLOpenIDS: badges valid today of client :b0 with their holders.
inline constexpr char kIDS[] =
    "SELECT distinct aswnum, awvsto, to_char(aswgvo,'yyyymmdd'), to_char(aswgbi,'yyyymmdd'), "
    "aswpnr, pnrnam, pnrspr, aswbkl, aswpin, awvcod, aswgrp, aswliz, aswmnd, aswatp, aswaan, "
    "pnrmta, pnrsal, aswsta, to_char(aswdat,'yyyymmddhh24miss'), aswerf FROM "
    "vlsystem.vls301asw, vlsystem.vls113awv, %s.vls300pnr WHERE aswnum = awvnum AND aswpnr = "
    "pnrnum AND aswmnd = :b0 AND aswgvo <= trunc(sysdate) AND (aswgbi is null or aswgbi >= "
    "trunc(sysdate))";

// SQLOpenIDS_Sel: badge :b0 of client :b1, when valid today.
inline constexpr char kIDS_Sel[] =
    "SELECT distinct aswnum, awvsto, to_char(aswgvo,'yyyymmdd'), to_char(aswgbi,'yyyymmdd'), "
    "aswpnr, pnrnam, pnrspr, aswbkl, aswpin, awvcod, aswgrp, aswliz, aswmnd, aswatp, aswaan, "
    "pnrmta, pnrsal, aswsta, to_char(aswdat,'yyyymmddhh24miss'), aswerf FROM "
    "vlsystem.vls301asw, vlsystem.vls113awv, %s.vls300pnr WHERE awvnum = :b0 AND aswnum = "
    "awvnum AND aswpnr = pnrnum AND aswmnd = :b1 AND aswgvo <= trunc(sysdate) AND (aswgbi is "
    "null or aswgbi >= trunc(sysdate))";

// SQLFetchIDS, SQLFetchIDS_Sel: BSVMAP of holder :b2, current row.
inline constexpr char kBsvMap[] =
    "select coalesce (BSVMAP,0) into :b0:b1 from Vls310Bsv where ((BsvPnr=:b2 and "
    "BsvGvo<=trunc(SYSDATE)) and (BsvGbi>=trunc(SYSDATE) or BsvGbi is null ))";

// SQLReadKst: cost centre of person :b2.
inline constexpr char kReadKst[] = "select PstZuoKst into :b0:b1 from PERSONALSTAMM where PstPnrNum=:b2";

// SQLReadKstKal: cost centre and calendar of person :b4.
inline constexpr char kReadKstKal[] =
    "select PstZuoKst ,PstBsvKal into :b0:b1,:b2:b3 from PERSONALSTAMM where PstPnrNum=:b4";

}  // namespace stmt

#endif  // SSTRXK_EXPORT_IDN_IDN_SQL_H_
