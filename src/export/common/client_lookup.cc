// Client lookup tables (see client_lookup.h).
#include "export/common/client_lookup.h"

bool IsBlankPaddedType(std::string_view type) {
  return type.starts_with("CHAR(") || type.starts_with("WCHAR(") || type.starts_with("NCHAR(");
}

bool IsPlainWholeNumber(std::string_view text) {
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
