// The selection of --where FIELD=VALUE: a record is selected when each named
// field, its trailing blanks trimmed, equals its value.
#ifndef SSTRXK_TOOLS_IMP_RECORD_FILTER_H_
#define SSTRXK_TOOLS_IMP_RECORD_FILTER_H_

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "imp/record_types.h"

struct FieldCondition {
  std::size_t field = 0;  // index in the type's fields
  std::string value;      // Windows-1252, as the file holds it
};

// Reads "FIELD=VALUE" for records of `type` into `condition`. False, with
// what is wrong in `error`, when there is no "=" or no such field.
bool ParseCondition(const RecordType& type, std::string_view argument, FieldCondition& condition,
                    std::string& error);

// True when `fields` (a record's, as SplitFields gives them) meet every
// condition; no conditions select every record.
bool MeetsConditions(std::span<const FieldCondition> conditions, std::span<const std::string_view> fields);

// A value from the command line in Windows-1252: a UTF-8 terminal's text is
// converted; text that is no UTF-8 (a Windows command line in code page
// 1252) is already what the file holds.
std::string ArgumentAsCp1252(std::string_view argument);

#endif  // SSTRXK_TOOLS_IMP_RECORD_FILTER_H_
