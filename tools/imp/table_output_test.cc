// Tables for the terminal and CSV for a spreadsheet.
#include "imp/table_output.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(CsvField, QuotesOnlyWhatMustBe) {
  const std::pair<const char*, const char*> kCases[] = {
      {"", ""},
      {"Werk Nord", "Werk Nord"},
      {"S\xFC"
       "d",
       "S\xFC"
       "d"},  // Windows-1252 stays as it is
      {"a;b", "\"a;b\""},
      {"6\" Rohr", "\"6\"\" Rohr\""},
      {"\"", "\"\"\"\""},
      {"a\r\nb", "\"a\r\nb\""},
      {"a\nb", "\"a\nb\""},
      {"1,5", "1,5"},
  };
  for (const auto& [text, field] : kCases) EXPECT_EQ(CsvField(text), field) << testing::PrintToString(text);
}

TEST(DisplayText, ShowsWindows1252AsUtf8AndHidesControls) {
  const std::pair<const char*, const char*> kCases[] = {
      {"Werk", "Werk"},
      {"S\xFC"
       "d \x80",
       "S\xC3\xBC"
       "d \xE2\x82\xAC"},
      {"a\x81"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
      {"a\tb\x1B[2J",
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD[2J"},
      {"\x7F", "\xEF\xBF\xBD"},
  };
  for (const auto& [text, shown] : kCases)
    EXPECT_EQ(DisplayText(text), shown) << testing::PrintToString(text);
}

TEST(WriteTextTable, AlignsColumnsByCharacters) {
  Table table{{"#", "name", "status"},
              {{"1",
                "S\xFC"
                "d",
                "0"},
               {"12", "Nord-Ost", ""}}};
  std::ostringstream out;
  WriteTextTable(table, out);
  EXPECT_EQ(out.str(),
            "#   name      status\n"
            "--  --------  ------\n"
            "1   S\xC3\xBC"
            "d       0\n"
            "12  Nord-Ost\n");
}

TEST(WriteCsv, HeaderThenOneLineARow) {
  Table table{{"#", "name"}, {{"1", "a;b"}, {"2", ""}}};
  std::ostringstream out;
  WriteCsv(table, out);
  EXPECT_EQ(out.str(), "#;name\n1;\"a;b\"\n2;\n");
}

}  // namespace
