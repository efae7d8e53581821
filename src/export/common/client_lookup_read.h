// Reading a client lookup table (client_lookup.h) from the database.
#ifndef SSTRXK_EXPORT_COMMON_CLIENT_LOOKUP_READ_H_
#define SSTRXK_EXPORT_COMMON_CLIENT_LOOKUP_READ_H_

#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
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

// Reads the covering table `table` (ClientLookup::StartCovering) with the
// query `statement` and its bind values `binds`. Its first column is a
// covered person, its second the lookup's key column joined to it (NULL
// where the person has no row), its other columns fetch into `answer`
// through `answer_outputs`. The join compares the two columns where the
// single-row lookup compares the key column with the person bound as a
// text, and finds the same rows only where both are texts compared without
// padding (IsUnpaddedTextType) and neither arrives as a number: any other
// table, like any failure, is left unusable, and so is one of more than
// `max_entries` rows. Failures are for the caller to hold.
template <class Answer>
void ReadCoveringLookup(std::string_view statement, std::span<const sql::Value> binds,
                        std::size_t max_entries, ClientLookup<Answer>& table, Answer& answer,
                        const std::vector<sql::Out>& answer_outputs) {
  table.Abandon();
  std::vector<sql::ColumnDescription> columns;
  if (sql::Describe(statement, false, columns) != sql::kOk || columns.size() < 2) return;
  if (!IsUnpaddedTextType(columns[0].type) || !IsUnpaddedTextType(columns[1].type)) return;
  table.StartCovering(max_entries);
  FixedText<64> person;
  FixedText<64> key;
  std::int16_t person_indicator = 0;
  std::int16_t key_indicator = 0;
  bool person_number = false;
  bool key_number = false;
  std::vector<sql::Out> outputs{sql::KeyColumn(person, &person_indicator, &person_number),
                                sql::KeyColumn(key, &key_indicator, &key_number)};
  outputs.insert(outputs.end(), answer_outputs.begin(), answer_outputs.end());
  sql::Cursor cursor;
  long status = sql::Open(cursor, statement, binds);
  try {
    while (status == sql::kOk && table.usable()) {
      answer = Answer();  // each row starts from the single-row lookup's empty variables
      key_indicator = 0;
      status = sql::Fetch(cursor, outputs);
      if (status != sql::kOk) break;
      if (person_number || key_number) break;  // compared as numbers: not the single-row read's comparison
      // A person cut to the buffer is longer than any person number.
      if (person_indicator != 0) continue;
      table.AddCovered(person.view(), key_indicator != -1, answer);
    }
    if (status == sql::kNoData) table.Finish();
  } catch (const std::bad_alloc&) {
    table.Abandon();
  }
  sql::Close(cursor);
  if (status != sql::kNoData) table.Abandon();
}

#endif  // SSTRXK_EXPORT_COMMON_CLIENT_LOOKUP_READ_H_
