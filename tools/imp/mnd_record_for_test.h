// Test support: client master (MND) records as the exporter formats them,
// from its own row and formatter, so the tests hold no widths of their own.
#ifndef SSTRXK_TOOLS_IMP_MND_RECORD_FOR_TEST_H_
#define SSTRXK_TOOLS_IMP_MND_RECORD_FOR_TEST_H_

#include <string>
#include <string_view>

#include "base/fixed_record.h"
#include "export/mnd/mnd.h"
#include "imp/record_types.h"

// The record text (without line end) of a client.
inline std::string MndRecord(std::string_view number, std::string_view name, std::string_view status = "0") {
  MndRow row;
  row.licence.Assign("00001");
  row.number.Assign(number);
  row.name.Assign(name);
  row.status.Assign(status);
  row.changed.Assign("20240301120000");
  row.changed_by.Assign("admin");
  char text[RecordTextCapacity(MndRow::kFields)];
  return std::string(text, FormatRow(row, text));
}

inline const RecordType& MndType() { return *FindRecordType("MND"); }

#endif  // SSTRXK_TOOLS_IMP_MND_RECORD_FOR_TEST_H_
