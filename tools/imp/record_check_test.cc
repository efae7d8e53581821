// The check of records: each fault on a record the exporter's own formatter
// made sound, then broke in one way.
#include "imp/record_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "imp/mnd_record_for_test.h"

namespace {

struct FaultCase {
  const char* what;
  std::function<void(std::string& text, LineEnd& end)> damage;
  std::vector<FaultKind> kinds;
  std::size_t column = 0;  // of the first fault, where it has one
};

// Each case breaks one sound MND record through `damage`, which may edit both the text and the
// line end; `kinds` lists the faults CheckRecord must report, in FaultKind order, and `column` is
// the first fault's column, or 0 where the case does not check it.
TEST(CheckRecord, FindsEachFault) {
  // MND records are 130 columns wide, so the width cases expect columns 130, 129 and 131.
  const std::size_t width = RecordWidth(MndType());
  // Index 10 is column 11, the first column of the name field after the five-column licence and
  // number fields; 0xE4, 0x80 and 0xDF are Windows-1252 characters and not control bytes, so that
  // case must find nothing.
  const FaultCase kCases[] = {
      {"sound", [](std::string&, LineEnd&) {}, {}},
      {"Windows-1252 letters and signs",
       [](std::string& t, LineEnd&) { t.replace(10, 3, "\xE4\x80\xDF"); },
       {}},
      {"LF alone", [](std::string&, LineEnd& e) { e = LineEnd::kLf; }, {FaultKind::kLfOnly}},
      {"no line end", [](std::string&, LineEnd& e) { e = LineEnd::kNone; }, {FaultKind::kNoLineEnd}},
      {"tab", [](std::string& t, LineEnd&) { t[11] = '\t'; }, {FaultKind::kControlCharacter}, 12},
      {"CR inside", [](std::string& t, LineEnd&) { t[0] = '\r'; }, {FaultKind::kControlCharacter}, 1},
      {"DEL", [](std::string& t, LineEnd&) { t[20] = '\x7F'; }, {FaultKind::kControlCharacter}, 21},
      {"0x81", [](std::string& t, LineEnd&) { t[11] = '\x81'; }, {FaultKind::kUndefinedByte}, 12},
      {"0x9D", [](std::string& t, LineEnd&) { t[60] = '\x9D'; }, {FaultKind::kUndefinedByte}, 61},
      {"x overwritten", [](std::string& t, LineEnd&) { t.back() = ' '; }, {FaultKind::kNoClosingX}, width},
      {"x dropped",
       [](std::string& t, LineEnd&) { t.pop_back(); },
       {FaultKind::kNoClosingX, FaultKind::kWrongWidth},
       width - 1},
      {"one column more",
       [](std::string& t, LineEnd&) {
         // The blank takes the old x's place and a new x follows it, so the record still ends in x
         // and only its width, now 131, is wrong.
         t.back() = ' ';
         t += 'x';
       },
       {FaultKind::kWrongWidth},
       width + 1},
      {"empty line",
       [](std::string& t, LineEnd&) { t.clear(); },
       {FaultKind::kNoClosingX, FaultKind::kWrongWidth}},
      {"LF alone and too short",
       [](std::string& t, LineEnd& e) {
         // Dropping the first byte keeps the closing x last but leaves 129 columns; the LF fault
         // is listed first because faults come in FaultKind order.
         t.erase(0, 1);
         e = LineEnd::kLf;
       },
       {FaultKind::kLfOnly, FaultKind::kWrongWidth}},
  };
  for (const FaultCase& c : kCases) {
    std::string text = MndRecord("1", "Werk Nord");
    // The view is taken only after `damage` has run, because the edits may move the string's bytes
    // and leave an earlier view dangling.
    RecordLine line{1, {}, LineEnd::kCrLf};
    c.damage(text, line.end);
    line.text = text;
    std::vector<RecordFault> faults = CheckRecord(MndType(), line);
    std::vector<FaultKind> kinds;
    for (const RecordFault& fault : faults) kinds.push_back(fault.kind);
    EXPECT_EQ(kinds, c.kinds) << c.what;
    // Only the first fault's column is checked; for "x dropped" that is the kNoClosingX column,
    // the shortened width 129.
    if (c.column != 0 && !faults.empty()) {
      EXPECT_EQ(faults[0].column, c.column) << c.what;
    }
  }
}

TEST(DescribeFault, NamesTheByteAndItsField) {
  const RecordType& mnd = MndType();
  const std::pair<RecordFault, const char*> kCases[] = {
      {{FaultKind::kControlCharacter, 12, 0x09}, "control character 0x09 in column 12 (field name)"},
      {{FaultKind::kUndefinedByte, 1, 0x81},
       "byte 0x81 in column 1 (field licence) is no Windows-1252 character"},
      {{FaultKind::kUndefinedByte, 130, 0x8F},
       "byte 0x8F in column 130 (the closing x) is no Windows-1252 character"},
      {{FaultKind::kWrongWidth, 131}, "is 131 columns wide, not 130 as MND records are"},
      {{FaultKind::kLfOnly}, "ends with LF alone, not CR LF"},
      {{FaultKind::kNoClosingX, 130, ' '}, "does not end in \"x\""},
  };
  for (const auto& [fault, text] : kCases) EXPECT_EQ(DescribeFault(mnd, fault), text);
}

TEST(CheckRecords, CountsTheBadRecordsAndKeepsTheFirst) {
  // Record 2 ends in a bare LF, and record 4 has a blank before its CR LF, making it 131 columns
  // that do not end in x; so two records are bad, and only record 2's single fault is kept.
  std::string content = MndRecord("1", "a") + "\r\n" + MndRecord("2", "b") + "\n" + MndRecord("3", "c") +
                        "\r\n" + MndRecord("4", "d") + " \r\n";
  std::vector<RecordLine> lines = SplitRecordLines(content);
  FileCheck check = CheckRecords(MndType(), lines);
  EXPECT_EQ(check.records, 4u);
  EXPECT_EQ(check.bad_records, 2u);
  EXPECT_EQ(check.first_bad, 2u);
  ASSERT_EQ(check.first_faults.size(), 1u);
  EXPECT_EQ(check.first_faults[0].kind, FaultKind::kLfOnly);
}

// Empty content gives no lines, so nothing is counted and first_bad stays 0, which means every
// record is sound.
TEST(CheckRecords, EmptyFileIsSound) {
  FileCheck check = CheckRecords(MndType(), SplitRecordLines(""));
  EXPECT_EQ(check.records, 0u);
  EXPECT_EQ(check.first_bad, 0u);
}

}  // namespace
