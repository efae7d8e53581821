// SSTRxkSQL, badge master file (see idn.h).
#include <cstdint>
#include <string>

#include "db/sql_runtime.h"
#include "export/common/schema_statement.h"
#include "export/idn/idn.h"

namespace {

// The holder's current BSVMAP value as one digit in field 22. A holder without
// exactly one current row, or a database without the table or column, leaves
// the field empty. A value outside 0-9 has no digit to show and is treated
// as no value, so field 22 can never spill into field 23. Any other failure
// is returned: a blank field written for a lookup that failed would be a
// wrong record.
long ReadBsvMap(IdnRow& row) {
  std::int32_t bsvmap = 0;
  std::int16_t indicator = 0;
  long status = sql::SelectInto(stmt::kBsvMap, {sql::In(row.person)}, {sql::Int32(bsvmap, &indicator)});
  // Several rows, none, or a value too large for a digit: no value to show.
  if (status == sql::kTooManyRows || status == sql::kNumberOverflow || sql::IsAbsence(status)) return sql::kOk;
  if (status != sql::kOk) return status;
  if (indicator == -1 || bsvmap < 0 || bsvmap > 9) return sql::kOk;
  row.bsvmap.Format("%ld", static_cast<long>(bsvmap));
  return sql::kOk;
}

// Fetch of either badge cursor: fields 1-17 and 19-21 in select-list order,
// every one with the shared indicator, so a NULL reads as an empty field.
long FetchBadge(sql::Cursor& cursor, IdnRow& row) {
  row = IdnRow();
  long status = sql::FoldFetch(sql::Fetch(
      cursor, {sql::Text(row.badge), sql::Text(row.awvsto), sql::Text(row.valid_from), sql::Text(row.valid_to),
               sql::Key(row.person), sql::Text(row.name), sql::Text(row.language), sql::Text(row.perm_class),
               sql::Text(row.pin), sql::Text(row.awvcod), sql::Text(row.aswgrp), sql::Text(row.licence),
               sql::Text(row.client), sql::Text(row.aswatp), sql::Text(row.aswaan), sql::Text(row.pnrmta),
               sql::Text(row.pnrsal), sql::Text(row.status), sql::Text(row.changed), sql::Text(row.changed_by)}));
  if (status != sql::kOk) return status;
  return ReadBsvMap(row);
}

}  // namespace

long SQLOpenIDS(sql::Cursor& cursor, const char* schema, const char* client_number) {
  std::string statement;
  long status = BuildSchemaStatement(stmt::kIDS, schema, statement);
  if (status != sql::kOk) return status;
  return sql::Open(cursor, statement, {sql::In(client_number)});
}

long SQLFetchIDS(sql::Cursor& cursor, IdnRow& row) { return FetchBadge(cursor, row); }

long SQLCloseIDS(sql::Cursor& cursor) { return sql::Close(cursor); }

long SQLOpenIDS_Sel(sql::Cursor& cursor, const char* schema, const char* badge, const char* client_number) {
  std::string statement;
  long status = BuildSchemaStatement(stmt::kIDS_Sel, schema, statement);
  if (status != sql::kOk) return status;
  return sql::Open(cursor, statement, {sql::In(badge != nullptr ? badge : ""), sql::In(client_number)});
}

long SQLFetchIDS_Sel(sql::Cursor& cursor, IdnRow& row) { return FetchBadge(cursor, row); }

long SQLCloseIDS_Sel(sql::Cursor& cursor) { return sql::Close(cursor); }

long SQLReadKst(IdnRow& row) {
  row.cost_centre.Clear();
  FixedText<31> cost_centre;
  std::int16_t indicator = 0;
  long status = sql::SelectInto(stmt::kReadKst, {sql::In(row.person)}, {sql::Text(cost_centre, &indicator)});
  if (status == sql::kOk) row.cost_centre.Assign(cost_centre.view());
  return status;
}

long SQLReadKstKal(IdnRow& row) {
  row.cost_centre.Clear();
  row.calendar.Clear();
  FixedText<31> cost_centre;
  FixedText<51> calendar;  // as wide as the column, so a value too long is seen
  std::int16_t cost_centre_indicator = 0;
  std::int16_t calendar_indicator = 0;
  long status = sql::SelectInto(stmt::kReadKstKal, {sql::In(row.person)},
                                {sql::Text(cost_centre, &cost_centre_indicator),
                                 sql::Text(calendar, &calendar_indicator)});
  if (status != sql::kOk) return status;
  if (!row.calendar.AssignIfFits(calendar.view())) return kIdsValueTooLong;
  row.cost_centre.Assign(cost_centre.view());
  return sql::kOk;
}
