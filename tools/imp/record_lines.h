// An interface file cut into its records: one a line, as the exporter writes
// them, with the line end each one really has, so that the check can tell a
// CR LF from a bare LF and from a last line without any; and a record cut
// into its fields by the widths of its type.
#ifndef SSTRXK_TOOLS_IMP_RECORD_LINES_H_
#define SSTRXK_TOOLS_IMP_RECORD_LINES_H_

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "imp/record_types.h"

enum class LineEnd {
  kCrLf,  // what the exporter writes
  kLf,    // a line feed alone
  kNone,  // the file ends inside the record
};

struct RecordLine {
  std::size_t number = 0;  // 1 for the first line of the file
  std::string_view text;   // without its line end
  LineEnd end = LineEnd::kCrLf;
};

// The lines of `content`, which the caller keeps. An empty file has none; a
// file that ends with a line end has no empty line after it.
std::vector<RecordLine> SplitRecordLines(std::string_view content);

// The fields of the record `text` of `type`, cut at the field widths, the
// closing "x" left out; a field past the end of a short record is empty, so
// a damaged record can still be shown.
std::vector<std::string_view> SplitFields(const RecordType& type, std::string_view text);

// `text` without its trailing blanks: a field's value as the export had it.
std::string_view TrimmedValue(std::string_view text);

// The bytes of the file at `path`; nullopt, with the reason in `error`, when
// it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string& error);

#endif  // SSTRXK_TOOLS_IMP_RECORD_LINES_H_
