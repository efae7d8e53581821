// Client lookup tables (see client_lookup.h).
#include "export/common/client_lookup.h"

#include <cctype>
#include <string>

// The prefixes are tested on the type text as given: "CHAR(8)" and "NCHAR(8)" match, while
// "VARCHAR(8)" starts with none of them.
bool IsBlankPaddedType(std::string_view type) {
  return type.starts_with("CHAR(") || type.starts_with("WCHAR(") || type.starts_with("NCHAR(");
}

bool IsUnpaddedTextType(std::string_view type) {
  // The type is upper-cased first, so "varchar2(20)" matches as VARCHAR2. A name must equal an
  // entry or continue with '(', which keeps "VARCHAR2" from matching as VARCHAR.
  std::string upper(type);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string_view name = upper;
  for (std::string_view text :
       {"VARCHAR", "VARCHAR2", "NVARCHAR", "NVARCHAR2", "WVARCHAR", "LONGVARCHAR", "WLONGVARCHAR", "TEXT"}) {
    if (name == text || (name.starts_with(text) && name[text.size()] == '(')) return true;
  }
  return false;
}

bool IsPlainWholeNumber(std::string_view text) {
  // "0" and "12" pass. "", "007", "-1" and " 5" fail.
  if (text.empty() || (text.size() > 1 && text[0] == '0')) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
