// SSTRxkSQL, badge master file (see idn.h).
#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "db/sql_runtime.h"
#include "export/common/schema_statement.h"
#include "export/idn/idn.h"

namespace {

// The holder's current BSVMAP value as one digit in field 22, from the
// lookup's status and host variables. A holder without exactly one current
// row, or a database without the table or column, leaves the field empty. A
// value outside 0-9 has no digit to show and is treated as no value, so
// field 22 can never spill into field 23. Any other failure is returned: a
// blank field written for a lookup that failed would be a wrong record.
long BsvMapOutcome(long status, std::int32_t bsvmap, std::int16_t indicator, IdnRow& row) {
  // Several rows, none, or a value too large for a digit: no value to show.
  if (status == sql::kTooManyRows || status == sql::kNumberOverflow || sql::IsAbsence(status)) return sql::kOk;
  if (status != sql::kOk) return status;
  if (indicator == -1 || bsvmap < 0 || bsvmap > 9) return sql::kOk;
  row.bsvmap.Format("%ld", static_cast<long>(bsvmap));
  return sql::kOk;
}

// The cost centre into field 23 when the lookup read it.
long KstOutcome(long status, const FixedText<31>& cost_centre, IdnRow& row) {
  row.cost_centre.Clear();
  if (status == sql::kOk) row.cost_centre.Assign(cost_centre.view());
  return status;
}

// Cost centre and calendar into fields 23 and 24 when the lookup read them
// and the calendar fits; both stay empty otherwise.
long KstKalOutcome(long status, const FixedText<31>& cost_centre, const FixedText<51>& calendar,
                   IdnRow& row) {
  row.cost_centre.Clear();
  row.calendar.Clear();
  if (status != sql::kOk) return status;
  if (!row.calendar.AssignIfFits(calendar.view())) return kIdsValueTooLong;
  row.cost_centre.Assign(cost_centre.view());
  return sql::kOk;
}

// The holders of a batch as bound values, in the batch's order.
std::vector<sql::Value> HolderBinds(std::span<const IdnRow> rows) {
  std::vector<sql::Value> binds;
  binds.reserve(rows.size());
  for (const IdnRow& row : rows) binds.push_back(sql::In(row.person));
  return binds;
}

// The status of a single-row lookup whose host variables the answer holds.
long AnswerStatus(int rows, long delivered) {
  if (rows == 0) return sql::kNoData;
  return rows == 1 ? delivered : sql::kTooManyRows;
}

// Runs a batched lookup: opens the batched statement of `single_row`,
// fetches every row through `fetch_one` (which fills the answer of the
// badge index it reads, -1 when the fetch delivered no row) and counts the
// rows per badge. False when the statement failed anywhere (its failure is
// held) or ended otherwise than after its last row.
template <class Answer, class FetchOne>
bool RunBatch(std::string_view single_row, std::span<const IdnRow> rows, std::vector<Answer>& answers,
              FetchOne fetch_one) {
  answers.assign(rows.size(), Answer());
  sql::HeldFailure failure;
  sql::HoldFailures hold(failure);
  sql::Cursor cursor;
  const std::vector<sql::Value> binds = HolderBinds(rows);
  bool ok = sql::Open(cursor, BatchStatement(single_row, rows.size()), binds) == sql::kOk;
  while (ok) {
    Answer answer;
    std::int32_t index = -1;
    long status = fetch_one(cursor, index, answer);
    if (status == sql::kNoData) break;
    ok = !failure.held() && index >= 0 && static_cast<std::size_t>(index) < rows.size();
    if (!ok) break;
    Answer& kept = answers[static_cast<std::size_t>(index)];
    if (kept.rows == 0) {
      kept = answer;
      kept.status = status;
    }
    kept.rows = std::min(kept.rows + 1, 2);
  }
  sql::Close(cursor);
  if (!ok) answers.clear();
  return ok;
}

}  // namespace

long SQLOpenIDS(sql::Cursor& cursor, const char* schema, const char* client_number) {
  std::string statement;
  long status = BuildSchemaStatement(stmt::kIDS, schema, statement);
  if (status != sql::kOk) return status;
  return sql::Open(cursor, statement, {sql::In(client_number)});
}

// Fetch of either badge cursor: fields 1-17 and 19-21 in select-list order,
// every one with the shared indicator, so a NULL reads as an empty field.
long SQLFetchIDSRow(sql::Cursor& cursor, IdnRow& row) {
  row = IdnRow();
  return sql::FoldFetch(sql::Fetch(
      cursor,
      {sql::Text(row.badge),  sql::Text(row.awvsto), sql::Text(row.valid_from), sql::Text(row.valid_to),
       sql::Key(row.person),  sql::Text(row.name),   sql::Text(row.language),   sql::Text(row.perm_class),
       sql::Text(row.pin),    sql::Text(row.awvcod), sql::Text(row.aswgrp),     sql::Text(row.licence),
       sql::Text(row.client), sql::Text(row.aswatp), sql::Text(row.aswaan),     sql::Text(row.pnrmta),
       sql::Text(row.pnrsal), sql::Text(row.status), sql::Text(row.changed),    sql::Text(row.changed_by)}));
}

long SQLFetchIDS(sql::Cursor& cursor, IdnRow& row) {
  long status = SQLFetchIDSRow(cursor, row);
  if (status != sql::kOk) return status;
  return SQLReadBsvMap(row);
}

long SQLReadBsvMap(IdnRow& row) {
  std::int32_t bsvmap = 0;
  std::int16_t indicator = 0;
  long status = sql::SelectInto(stmt::kBsvMap, {sql::In(row.person)}, {sql::Int32(bsvmap, &indicator)});
  return BsvMapOutcome(status, bsvmap, indicator, row);
}

long SQLCloseIDS(sql::Cursor& cursor) { return sql::Close(cursor); }

long SQLOpenIDS_Sel(sql::Cursor& cursor, const char* schema, const char* badge, const char* client_number) {
  std::string statement;
  long status = BuildSchemaStatement(stmt::kIDS_Sel, schema, statement);
  if (status != sql::kOk) return status;
  return sql::Open(cursor, statement, {sql::In(badge != nullptr ? badge : ""), sql::In(client_number)});
}

long SQLFetchIDS_Sel(sql::Cursor& cursor, IdnRow& row) { return SQLFetchIDS(cursor, row); }

long SQLCloseIDS_Sel(sql::Cursor& cursor) { return sql::Close(cursor); }

long SQLReadKst(IdnRow& row) {
  FixedText<31> cost_centre;
  std::int16_t indicator = 0;
  long status = sql::SelectInto(stmt::kReadKst, {sql::In(row.person)}, {sql::Text(cost_centre, &indicator)});
  return KstOutcome(status, cost_centre, row);
}

long SQLReadKstKal(IdnRow& row) {
  FixedText<31> cost_centre;
  FixedText<51> calendar;  // as wide as the column, so a value too long is seen
  std::int16_t cost_centre_indicator = 0;
  std::int16_t calendar_indicator = 0;
  long status = sql::SelectInto(stmt::kReadKstKal, {sql::In(row.person)},
                                {sql::Text(cost_centre, &cost_centre_indicator),
                                 sql::Text(calendar, &calendar_indicator)});
  return KstKalOutcome(status, cost_centre, calendar, row);
}

bool SQLReadBsvMapBatch(std::span<const IdnRow> rows, std::vector<BsvMapAnswer>& answers) {
  return RunBatch(
      stmt::kBsvMap, rows, answers, [](sql::Cursor& cursor, std::int32_t& index, BsvMapAnswer& answer) {
        return sql::Fetch(cursor, {sql::Int32(index), sql::Int32(answer.value, &answer.indicator)});
      });
}

bool SQLReadKstBatch(std::span<const IdnRow> rows, bool with_calendar, std::vector<KstAnswer>& answers) {
  if (!with_calendar) {
    return RunBatch(
        stmt::kReadKst, rows, answers, [](sql::Cursor& cursor, std::int32_t& index, KstAnswer& answer) {
          return sql::Fetch(
              cursor, {sql::Int32(index), sql::Text(answer.cost_centre, &answer.cost_centre_indicator)});
        });
  }
  return RunBatch(
      stmt::kReadKstKal, rows, answers, [](sql::Cursor& cursor, std::int32_t& index, KstAnswer& answer) {
        return sql::Fetch(cursor,
                          {sql::Int32(index), sql::Text(answer.cost_centre, &answer.cost_centre_indicator),
                           sql::Text(answer.calendar, &answer.calendar_indicator)});
      });
}

long ApplyBsvMap(const BsvMapAnswer* answer, IdnRow& row) {
  if (answer == nullptr) return SQLReadBsvMap(row);
  return BsvMapOutcome(AnswerStatus(answer->rows, answer->status), answer->value, answer->indicator, row);
}

long ApplyKst(const KstAnswer* answer, bool with_calendar, IdnRow& row) {
  if (answer == nullptr || answer->rows > 1) return with_calendar ? SQLReadKstKal(row) : SQLReadKst(row);
  const long status = AnswerStatus(answer->rows, answer->status);
  if (!with_calendar) return KstOutcome(status, answer->cost_centre, row);
  return KstKalOutcome(status, answer->cost_centre, answer->calendar, row);
}

std::string BatchStatement(std::string_view single_row, std::size_t badges) {
  const std::size_t into = single_row.find(" into ");
  const std::size_t from = single_row.find(" from ", into);
  const std::string_view select_list = single_row.substr(7, into - 7);  // after "select "
  const std::string_view rest = single_row.substr(from + 1);
  const std::size_t bind = rest.find(":b");
  const std::size_t bind_end = rest.find_first_not_of("0123456789", bind + 2);
  std::string statement;
  for (std::size_t i = 0; i < badges; ++i) {
    if (i > 0) statement += " UNION ALL ";
    const std::string index = std::to_string(i);
    statement += "SELECT " + index + " AS k, ";
    statement += select_list;
    statement += ' ';
    statement += rest.substr(0, bind + 2);
    statement += index;
    if (bind_end != std::string_view::npos) statement += rest.substr(bind_end);
  }
  return statement;
}
