// The check of an interface file: is every record what the terminal
// software's import expects? Every record exactly its type's width with the
// closing "x" last, CR LF after it, and nothing but printable Windows-1252
// text in it. An empty file is sound: an export without rows writes one.
#ifndef SSTRXK_TOOLS_IMP_RECORD_CHECK_H_
#define SSTRXK_TOOLS_IMP_RECORD_CHECK_H_

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "imp/record_lines.h"
#include "imp/record_types.h"

enum class FaultKind {
  kLfOnly,            // a line feed without the carriage return before it
  kNoLineEnd,         // the last record has no line end at all
  kControlCharacter,  // a byte below 0x20, or 0x7F, inside the record
  kUndefinedByte,     // 0x81, 0x8D, 0x8F, 0x90 or 0x9D: no Windows-1252 character
  kNoClosingX,        // the record's last column is not "x"
  kWrongWidth,        // more or fewer columns than the type has
};

struct RecordFault {
  FaultKind kind;
  std::size_t column = 0;  // 1-based, for a bad byte; the record's width for kWrongWidth
  unsigned char byte = 0;  // the bad byte, or the last one for kNoClosingX
};

// The faults of one record of `type`: each kind at most once (its first
// place), in the order of FaultKind; empty when the record is sound.
std::vector<RecordFault> CheckRecord(const RecordType& type, const RecordLine& line);

// What the check found in a file.
struct FileCheck {
  std::size_t records = 0;
  std::size_t bad_records = 0;
  std::size_t first_bad = 0;  // the first bad record's number; 0 when all are sound
  std::vector<RecordFault> first_faults;
};

FileCheck CheckRecords(const RecordType& type, std::span<const RecordLine> lines);

// `fault` as a person reads it, naming the field of a bad column.
std::string DescribeFault(const RecordType& type, const RecordFault& fault);

#endif  // SSTRXK_TOOLS_IMP_RECORD_CHECK_H_
