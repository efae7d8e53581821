// How sstrxk-imp prints what it shows: a table of Windows-1252 texts, either
// as aligned columns in UTF-8 for the terminal or as CSV for a spreadsheet.
//
// The CSV is what a German Excel opens by a double click: fields separated by
// ";" (its list separator; the "," is the decimal comma there), Windows-1252
// text (the bytes of the interface file, unchanged, as Excel reads a CSV
// without byte order mark), a line a record, and a field that holds ";",
// '"', CR or LF quoted with '"', its quotes doubled. The lines end in "\n",
// which the C runtime writes as CR LF on Windows, as the exporter's files.
#ifndef SSTRXK_TOOLS_IMP_TABLE_OUTPUT_H_
#define SSTRXK_TOOLS_IMP_TABLE_OUTPUT_H_

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

struct Table {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;  // each as long as the header
};

// Windows-1252 `text` as a terminal shows it: UTF-8, with U+FFFD for the
// bytes that are no character and for control characters, which a terminal
// would act on.
std::string DisplayText(std::string_view text);

// The columns of `table` aligned, two blanks apart, under the header and a
// rule; UTF-8.
void WriteTextTable(const Table& table, std::ostream& out);

// One CSV field, quoted when it must be.
std::string CsvField(std::string_view text);

// `table` as CSV, the header first.
void WriteCsv(const Table& table, std::ostream& out);

#endif  // SSTRXK_TOOLS_IMP_TABLE_OUTPUT_H_
