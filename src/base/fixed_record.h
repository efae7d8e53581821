// Fixed-width interface records. A record is a row of text fields, each
// written left-justified and padded with blanks to its width, then "x". A
// record type is stated once, as a list of its fields in record order:
//
//   #define SSTRXK_MDT_FIELDS(FIELD, FIELD_HOLDING)
//     FIELD(licence, 5, "the current client's licence number")
//     FIELD_HOLDING(status, 1, 3, "BvfGen; the job recodes it to one character")
//     ...
//
//   FIELD(member, width, source): `width` columns; the row's member holds at
//     most `width` characters (whatever is assigned is cut there).
//   FIELD_HOLDING(member, width, capacity, source): `width` columns; the
//     member holds up to capacity-1 bytes because the job reads more than
//     it writes (a status it recodes). A text longer than the width is
//     written whole and widens the record.
//
// and a row struct made from the list:
//
//   struct MdtRow { SSTRXK_RECORD_FIELDS(SSTRXK_MDT_FIELDS) };
//
// which gets one FixedText member per field, kFields (the layout: names,
// widths, capacities, sources), Texts() (the members' texts in record order)
// and Buffers() (the members as buffers, for code that fills a row field by
// field). The cursor operations fetch into the members; the writer
// (WriteRecord in runctl/job_frame.h) takes the layout and the texts.
#ifndef SSTRXK_BASE_FIXED_RECORD_H_
#define SSTRXK_BASE_FIXED_RECORD_H_

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <span>
#include <string_view>

#include "base/fixed_text.h"

// One field of a record layout.
struct RecordField {
  const char* name;       // the row member that holds it
  std::size_t width;      // columns in the record
  std::size_t capacity;   // bytes the member holds, terminator included
  const char* source;     // the column or value it shows
};

// A row member seen as a buffer: `capacity` bytes, terminator included.
struct FieldBuffer {
  char* data;
  std::size_t capacity;
};

// The longest record text a layout can make (every member full), "x"
// included.
constexpr std::size_t RecordTextCapacity(std::span<const RecordField> fields) {
  std::size_t total = 1;
  for (const RecordField& field : fields) total += std::max(field.width, field.capacity - 1);
  return total;
}

// Writes the record text of `texts` (one per field of `fields`, in order) to
// `out`, which holds RecordTextCapacity(fields) bytes: each text whole and
// padded with blanks to its field's width, then "x". Returns its length.
std::size_t FormatRecord(std::span<const RecordField> fields, const std::string_view* texts, char* out);

// Writes the record text of `row`, a row struct made from a field list, to
// `out`, which holds RecordTextCapacity(Row::kFields) bytes. Returns its
// length.
template <class Row>
std::size_t FormatRow(const Row& row, char* out) {
  const std::array<std::string_view, Row::kFieldCount> texts = row.Texts();
  return FormatRecord(Row::kFields, texts.data(), out);
}

// The member names are declarators and cannot be parenthesized.
#define SSTRXK_RECORD_MEMBER_(member, width, source) FixedText<(width) + 1> member;  // NOLINT(bugprone-macro-parentheses)
#define SSTRXK_RECORD_MEMBER_HOLDING_(member, width, capacity, source) \
  FixedText<(capacity)> member;  // NOLINT(bugprone-macro-parentheses)
#define SSTRXK_RECORD_ENTRY_(member, width, source) RecordField{#member, (width), (width) + 1, (source)},
#define SSTRXK_RECORD_ENTRY_HOLDING_(member, width, capacity, source) \
  RecordField{#member, (width), (capacity), (source)},
#define SSTRXK_RECORD_TEXT_(member, width, source) (member).view(),
#define SSTRXK_RECORD_TEXT_HOLDING_(member, width, capacity, source) (member).view(),
#define SSTRXK_RECORD_BUFFER_(member, width, source) FieldBuffer{(member).data(), (member).kCapacity},
#define SSTRXK_RECORD_BUFFER_HOLDING_(member, width, capacity, source) \
  FieldBuffer{(member).data(), (member).kCapacity},

// The members and layout of a row struct whose fields `FIELDS` lists (see
// the top of this file).
#define SSTRXK_RECORD_FIELDS(FIELDS)                                                                   \
  FIELDS(SSTRXK_RECORD_MEMBER_, SSTRXK_RECORD_MEMBER_HOLDING_)                                         \
  static constexpr RecordField kFields[] = {FIELDS(SSTRXK_RECORD_ENTRY_, SSTRXK_RECORD_ENTRY_HOLDING_)}; \
  static constexpr std::size_t kFieldCount = std::size(kFields);                                        \
  std::array<std::string_view, kFieldCount> Texts() const {                                            \
    return {FIELDS(SSTRXK_RECORD_TEXT_, SSTRXK_RECORD_TEXT_HOLDING_)};                                  \
  }                                                                                                    \
  std::array<FieldBuffer, kFieldCount> Buffers() {                                                     \
    return {FIELDS(SSTRXK_RECORD_BUFFER_, SSTRXK_RECORD_BUFFER_HOLDING_)};                              \
  }

#endif  // SSTRXK_BASE_FIXED_RECORD_H_
