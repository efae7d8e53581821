// Fixed-width interface records (see fixed_record.h).

#include "base/fixed_record.h"

#include <cstring>

std::size_t FormatRecord(std::span<const RecordField> fields, const std::string_view* texts, char* out) {
  char* at = out;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    std::string_view text = texts[i];
    std::memcpy(at, text.data(), text.size());
    at += text.size();
    if (text.size() < fields[i].width) {
      std::memset(at, ' ', fields[i].width - text.size());
      at += fields[i].width - text.size();
    }
  }
  *at++ = 'x';
  return static_cast<std::size_t>(at - out);
}
