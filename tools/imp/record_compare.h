// The comparison of two files of one record type by the type's key fields
// (record_types.h): which records the new file adds, which it no longer has,
// and which fields of the others it changes.
#ifndef SSTRXK_TOOLS_IMP_RECORD_COMPARE_H_
#define SSTRXK_TOOLS_IMP_RECORD_COMPARE_H_

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "imp/record_lines.h"
#include "imp/record_types.h"

enum class ChangeKind { kRemoved, kAdded, kChanged };

struct FieldChange {
  std::size_t field = 0;
  std::string_view old_value;  // trimmed
  std::string_view new_value;
};

struct RecordChange {
  ChangeKind kind = ChangeKind::kChanged;
  std::vector<std::string_view> key;  // the key fields' trimmed values
  std::size_t old_number = 0;         // the record's number in the old file; 0 for an added one
  std::size_t new_number = 0;         // in the new file; 0 for a removed one
  std::vector<FieldChange> fields;    // for kChanged: every field that differs
};

// The changes from `old_lines` to `new_lines`, ordered by key, and within
// a key as the new file has them, the removed ones last. Fields are
// compared without their trailing blanks. Records that share a key are
// paired in the order they stand in their files; what is left over of them
// is added or removed.
std::vector<RecordChange> CompareRecords(const RecordType& type, std::span<const RecordLine> old_lines,
                                         std::span<const RecordLine> new_lines);

#endif  // SSTRXK_TOOLS_IMP_RECORD_COMPARE_H_
