// Tables for the terminal and CSV (see table_output.h).
#include "imp/table_output.h"

#include <algorithm>
#include <cstddef>

#include "base/cp1252.h"

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";  // U+FFFD in UTF-8
constexpr char kCsvSeparator = ';';

// Characters on the terminal: UTF-8 bytes that begin one. The texts come
// from Windows-1252, whose characters each take one column.
std::size_t DisplayWidth(std::string_view utf8) {
  return static_cast<std::size_t>(std::count_if(
      utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void WriteLine(const std::vector<std::string>& cells, const std::vector<std::size_t>& widths,
               std::ostream& out) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += "  ";
    line += cells[i];
    line.append(widths[i] - DisplayWidth(cells[i]), ' ');
  }
  line.erase(line.find_last_not_of(' ') + 1);
  out << line << '\n';
}

void WriteCsvLine(const std::vector<std::string>& cells, std::ostream& out) {
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out << kCsvSeparator;
    out << CsvField(cells[i]);
  }
  out << '\n';
}

}  // namespace

std::string DisplayText(std::string_view text) {
  std::string shown;
  for (char c : Cp1252ToUtf8(text, UndefinedBytes::kReplacementCharacter)) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      shown += kReplacement;
    } else {
      shown += c;
    }
  }
  return shown;
}

void WriteTextTable(const Table& table, std::ostream& out) {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::size_t> widths;
  for (const std::string& name : table.header) {
    header.push_back(DisplayText(name));
    widths.push_back(DisplayWidth(header.back()));
  }
  for (const std::vector<std::string>& row : table.rows) {
    std::vector<std::string>& shown = rows.emplace_back();
    for (std::size_t i = 0; i < row.size(); ++i) {
      shown.push_back(DisplayText(row[i]));
      widths[i] = std::max(widths[i], DisplayWidth(shown.back()));
    }
  }
  WriteLine(header, widths, out);
  std::vector<std::string> rule;
  for (std::size_t width : widths) rule.emplace_back(width, '-');
  WriteLine(rule, widths, out);
  for (const std::vector<std::string>& row : rows) WriteLine(row, widths, out);
}

std::string CsvField(std::string_view text) {
  if (text.find_first_of(";\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

void WriteCsv(const Table& table, std::ostream& out) {
  WriteCsvLine(table.header, out);
  for (const std::vector<std::string>& row : table.rows) WriteCsvLine(row, out);
}
