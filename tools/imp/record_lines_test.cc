// Cutting a file into records and a record into fields.
#include "imp/record_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imp/mnd_record_for_test.h"

namespace {

// One expected record: its text without the line end, and the line end it has.
struct Expected {
  std::string text;
  LineEnd end;
};

struct SplitCase {
  std::string content;
  std::vector<Expected> lines;
};

TEST(SplitRecordLines, KeepsEachLineEndAsItIs) {
  // In "a\r\r\n" only the CR before the LF is part of the line end; in "a\rb" there is no LF, so
  // the CR stays and the line has no end.
  const SplitCase kCases[] = {
      {"", {}},
      {"ab\r\n", {{"ab", LineEnd::kCrLf}}},
      {"ab\ncd\r\n", {{"ab", LineEnd::kLf}, {"cd", LineEnd::kCrLf}}},
      {"ab\r\ncd", {{"ab", LineEnd::kCrLf}, {"cd", LineEnd::kNone}}},
      {"\r\n\r\n", {{"", LineEnd::kCrLf}, {"", LineEnd::kCrLf}}},
      {"a\r\r\n", {{"a\r", LineEnd::kCrLf}}},  // the first CR stays in the record
      {"a\rb", {{"a\rb", LineEnd::kNone}}},
  };
  for (const SplitCase& c : kCases) {
    std::vector<RecordLine> lines = SplitRecordLines(c.content);
    ASSERT_EQ(lines.size(), c.lines.size()) << testing::PrintToString(c.content);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // Line numbers must run from 1 in file order.
      EXPECT_EQ(lines[i].number, i + 1);
      EXPECT_EQ(lines[i].text, c.lines[i].text) << testing::PrintToString(c.content);
      EXPECT_EQ(lines[i].end, c.lines[i].end) << testing::PrintToString(c.content);
    }
  }
}

TEST(SplitFields, CutsAtTheFieldWidths) {
  // The number field is five columns wide, so "7" is padded with four blanks; the name field keeps
  // its full width, blanks included, until TrimmedValue drops them.
  std::string record = MndRecord("7",
                                 "Werk S\xFC"
                                 "d");
  std::vector<std::string_view> fields = SplitFields(MndType(), record);
  ASSERT_EQ(fields.size(), 6u);
  EXPECT_EQ(fields[0], "00001");
  EXPECT_EQ(fields[1], "7    ");
  EXPECT_EQ(TrimmedValue(fields[2]),
            "Werk S\xFC"
            "d");
  EXPECT_EQ(fields[2].size(), MndType().fields[2].width);
  EXPECT_EQ(fields[4], "20240301120000");
  EXPECT_EQ(TrimmedValue(fields[5]), "admin");
}

TEST(SplitFields, ShortRecordGivesEmptyFieldsAtItsEnd) {
  // The 8 bytes fill the five-column licence and three of the number field's five columns; the
  // other four fields start past the end and are empty.
  std::vector<std::string_view> fields = SplitFields(MndType(), "00001 12");
  ASSERT_EQ(fields.size(), 6u);
  EXPECT_EQ(fields[0], "00001");
  EXPECT_EQ(fields[1], " 12");
  for (std::size_t i = 2; i < fields.size(); ++i) EXPECT_TRUE(fields[i].empty()) << i;
}

TEST(TrimmedValue, DropsTrailingBlanksOnly) {
  // Only trailing blanks go: leading blanks and a trailing tab stay.
  const std::pair<const char*, const char*> kCases[] = {{"", ""},         {"   ", ""},     {"ab  ", "ab"},
                                                        {"  ab", "  ab"}, {"a b ", "a b"}, {"a\t", "a\t"}};
  for (const auto& [text, trimmed] : kCases) EXPECT_EQ(TrimmedValue(text), trimmed) << '"' << text << '"';
}

}  // namespace
