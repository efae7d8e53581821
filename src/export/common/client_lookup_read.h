// Reading a client lookup table (client_lookup.h) from the database.
#ifndef SSTRXK_EXPORT_COMMON_CLIENT_LOOKUP_READ_H_
#define SSTRXK_EXPORT_COMMON_CLIENT_LOOKUP_READ_H_

#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

#include "db/sql_runtime.h"
#include "export/common/client_lookup.h"

// Reads `table` with the query `statement`, whose first column is the
// person's number and whose other columns fetch into `answer` through
// `answer_outputs` (host variables with indicators, as the single-row
// lookup has them). How the database describes the first column tells
// whether it is blank-padded. Any failure, and a key too long to be read
// whole, leave the table unusable; the caller holds the failures
// (sql::HoldFailures), which the single-row lookups then meet themselves.
template <class Answer>
void ReadClientLookup(std::string_view statement, ClientLookup<Answer>& table, Answer& answer,
                      const std::vector<sql::Out>& answer_outputs) {
  table.Abandon();
  std::vector<sql::ColumnDescription> columns;
  if (sql::Describe(statement, false, columns) != sql::kOk || columns.empty()) return;
  table.Start(IsBlankPaddedType(columns[0].type));
  FixedText<64> key;
  std::int16_t key_indicator = 0;
  bool number = false;
  std::vector<sql::Out> outputs{sql::KeyColumn(key, &key_indicator, &number)};
  outputs.insert(outputs.end(), answer_outputs.begin(), answer_outputs.end());
  sql::Cursor cursor;
  long status = sql::Open(cursor, statement);
  try {
    while (status == sql::kOk) {
      // A NULL leaves its host variable as it was: each row starts from the
      // empty variables the single-row lookup starts from.
      answer = Answer();
      status = sql::Fetch(cursor, outputs);
      if (status != sql::kOk) break;
      if (key_indicator == -1) continue;  // a NULL number is no person's
      if (key_indicator > 0) {            // cut: whose it might be is unknown
        status = sql::kValueTooLong;
        break;
      }
      table.Add(key.view(), number, answer);
    }
    if (status == sql::kNoData) table.Finish();
  } catch (const std::bad_alloc&) {
    // No memory for the table: the single-row lookups need none.
    table.Abandon();
  }
  sql::Close(cursor);
  if (status != sql::kNoData) table.Abandon();
}

#endif  // SSTRXK_EXPORT_COMMON_CLIENT_LOOKUP_READ_H_
