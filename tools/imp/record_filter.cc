// The selection of records by field values (see record_filter.h).
#include "imp/record_filter.h"

#include <algorithm>

#include "base/cp1252.h"
#include "imp/record_lines.h"

bool ParseCondition(const RecordType& type, std::string_view argument, FieldCondition& condition,
                    std::string& error) {
  std::size_t equals = argument.find('=');
  if (equals == std::string_view::npos) {
    error = "--where takes FIELD=VALUE, not \"" + std::string(argument) + "\"";
    return false;
  }
  std::string_view name = argument.substr(0, equals);
  std::optional<std::size_t> field = FieldIndex(type, name);
  if (!field) {
    error = std::string(type.code) + " records have no field \"" + std::string(name) + "\"; their fields:";
    for (const RecordField& f : type.fields) error += std::string(" ") + f.name;
    return false;
  }
  condition.field = *field;
  // A value is compared as the field is read: its trailing blanks do not count.
  condition.value = std::string(TrimmedValue(ArgumentAsCp1252(argument.substr(equals + 1))));
  return true;
}

bool MeetsConditions(std::span<const FieldCondition> conditions, std::span<const std::string_view> fields) {
  return std::all_of(conditions.begin(), conditions.end(), [&](const FieldCondition& condition) {
    return condition.field < fields.size() && TrimmedValue(fields[condition.field]) == condition.value;
  });
}

std::string ArgumentAsCp1252(std::string_view argument) {
  // Only text that is UTF-8 of Windows-1252 characters comes back unchanged
  // from the round trip; a 1252 letter such as 0xE4 alone is no UTF-8.
  std::string converted = Utf8ToCp1252(argument);
  if (Cp1252ToUtf8(converted) == argument) return converted;
  return std::string(argument);
}
