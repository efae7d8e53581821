// SSTRxkSQL, badge master file: the badge cursor of one client (all badges
// valid today, or one badge), the BSVMAP lookup of each fetched holder and the
// two PERSONALSTAMM lookups of cost centre and calendar.
#ifndef SSTRXK_EXPORT_SQL_IDN_SQL_H_
#define SSTRXK_EXPORT_SQL_IDN_SQL_H_

#include "db/sql_backend.h"
#include "db/sql_runtime.h"
#include "export/sql/idn_record.h"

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
long SQLFetchIDS(sql::Cursor& cursor, IdsRow& row);
long SQLCloseIDS(sql::Cursor& cursor);

// The same for the one badge `badge`, when it is valid today.
long SQLOpenIDS_Sel(sql::Cursor& cursor, const char* schema, const char* badge, const char* client_number);
long SQLFetchIDS_Sel(sql::Cursor& cursor, IdsRow& row);
long SQLCloseIDS_Sel(sql::Cursor& cursor);

// Cost centre of the row's holder into field 23 (session schema). Returns the
// status: 0 read, 1403 no PERSONALSTAMM row (field stays empty), -2112 more
// than one row, another negative status on an error.
long SQLReadKst(IdsRow& row);
// Cost centre and calendar into fields 23 and 24; statuses as SQLReadKst,
// and kIdsValueTooLong (fields left empty) for a calendar longer than 3.
long SQLReadKstKal(IdsRow& row);

#endif  // SSTRXK_EXPORT_SQL_IDN_SQL_H_
