// Test support: an interface-file line as a test expects it, built from the
// record's field list: the widths are the layout's, the padding the test's
// own, so that a test never states a width again.
#ifndef SSTRXK_TESTS_SUPPORT_EXPECTED_RECORD_H_
#define SSTRXK_TESTS_SUPPORT_EXPECTED_RECORD_H_

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "base/fixed_record.h"

// The line of `values`, one for each field of `fields` in their order, each
// filled with blanks to its field's width, then "x" and CR LF. Fields
// without a value are blank; a value longer than its field is kept whole,
// so that the comparison shows it, and so are values beyond the last field.
inline std::string ExpectedRecord(std::span<const RecordField> fields,
                                  const std::vector<std::string>& values) {
  std::string line;
  for (std::size_t i = 0; i < fields.size() || i < values.size(); ++i) {
    std::string text = i < values.size() ? values[i] : "";
    if (i < fields.size() && text.size() < fields[i].width) text.append(fields[i].width - text.size(), ' ');
    line += text;
  }
  return line + "x\r\n";
}

#endif  // SSTRXK_TESTS_SUPPORT_EXPECTED_RECORD_H_
