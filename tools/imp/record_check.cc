// The check of an interface file (see record_check.h).
#include "imp/record_check.h"

#include <algorithm>
#include <cstdio>

#include "base/cp1252.h"

namespace {

// The exporter blanks control characters before it writes a record, so one
// in a file was put there by something else; the import would take a CR or
// LF for the end of a record.
bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// The first byte of `text` that `bad` picks, as a fault of `kind`.
template <class Pick>
void FindByte(std::string_view text, FaultKind kind, Pick bad, std::vector<RecordFault>& faults) {
  auto at =
      std::find_if(text.begin(), text.end(), [&](char c) { return bad(static_cast<unsigned char>(c)); });
  if (at == text.end()) return;
  std::size_t index = static_cast<std::size_t>(at - text.begin());
  faults.push_back({kind, index + 1, static_cast<unsigned char>(*at)});
}

std::string Hex(unsigned char byte) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", static_cast<unsigned>(byte));
  return text;
}

// Where column `column` of a record of `type` lies.
std::string PlaceOfColumn(const RecordType& type, std::size_t column) {
  std::size_t end = 0;
  for (const RecordField& field : type.fields) {
    end += field.width;
    if (column <= end) return std::string("field ") + field.name;
  }
  return column == end + 1 ? "the closing x" : "past the record's end";
}

}  // namespace

std::vector<RecordFault> CheckRecord(const RecordType& type, const RecordLine& line) {
  std::vector<RecordFault> faults;
  if (line.end == LineEnd::kLf) faults.push_back({FaultKind::kLfOnly});
  if (line.end == LineEnd::kNone) faults.push_back({FaultKind::kNoLineEnd});
  FindByte(line.text, FaultKind::kControlCharacter, IsControl, faults);
  FindByte(line.text, FaultKind::kUndefinedByte, IsUndefinedInCp1252, faults);
  if (!line.text.ends_with('x')) {
    unsigned char last = line.text.empty() ? 0 : static_cast<unsigned char>(line.text.back());
    faults.push_back({FaultKind::kNoClosingX, line.text.size(), last});
  }
  if (line.text.size() != RecordWidth(type)) faults.push_back({FaultKind::kWrongWidth, line.text.size()});
  return faults;
}

FileCheck CheckRecords(const RecordType& type, std::span<const RecordLine> lines) {
  FileCheck check;
  check.records = lines.size();
  for (const RecordLine& line : lines) {
    std::vector<RecordFault> faults = CheckRecord(type, line);
    if (faults.empty()) continue;
    ++check.bad_records;
    if (check.first_bad == 0) {
      check.first_bad = line.number;
      check.first_faults = std::move(faults);
    }
  }
  return check;
}

std::string DescribeFault(const RecordType& type, const RecordFault& fault) {
  switch (fault.kind) {
    case FaultKind::kLfOnly:
      return "ends with LF alone, not CR LF";
    case FaultKind::kNoLineEnd:
      return "has no line end (CR LF): the file ends inside it";
    case FaultKind::kControlCharacter:
      return "control character " + Hex(fault.byte) + " in column " + std::to_string(fault.column) + " (" +
             PlaceOfColumn(type, fault.column) + ")";
    case FaultKind::kUndefinedByte:
      return "byte " + Hex(fault.byte) + " in column " + std::to_string(fault.column) + " (" +
             PlaceOfColumn(type, fault.column) + ") is no Windows-1252 character";
    case FaultKind::kNoClosingX:
      return fault.column == 0 ? std::string("is empty, without the closing \"x\"") : "does not end in \"x\"";
    case FaultKind::kWrongWidth:
      return "is " + std::to_string(fault.column) + " columns wide, not " +
             std::to_string(RecordWidth(type)) + " as " + type.code + " records are";
  }
  return "";
}
