// Fixed-width records: the row a field list makes and the record text.
#include "base/fixed_record.h"

#include <gtest/gtest.h>

#include <string>

namespace {

#define TEST_FIELDS(FIELD, FIELD_HOLDING)      \
  FIELD(code, 3, "a code")                     \
  FIELD_HOLDING(flag, 1, 4, "a recoded flag")  \
  FIELD(text, 5, "a text")

struct TestRow {
  SSTRXK_RECORD_FIELDS(TEST_FIELDS)
};

std::string Text(const TestRow& row) {
  char out[RecordTextCapacity(TestRow::kFields)];
  auto texts = row.Texts();
  return std::string(out, FormatRecord(TestRow::kFields, texts.data(), out));
}

TEST(FixedRecord, TheFieldListMakesMembersAndLayout) {
  static_assert(TestRow::kFieldCount == 3);
  static_assert(decltype(TestRow::code)::kCapacity == 4);
  static_assert(decltype(TestRow::flag)::kCapacity == 4);
  static_assert(RecordTextCapacity(TestRow::kFields) == 3 + 3 + 5 + 1);
  EXPECT_STREQ(TestRow::kFields[1].name, "flag");
  EXPECT_EQ(TestRow::kFields[1].width, 1u);
  EXPECT_STREQ(TestRow::kFields[2].source, "a text");
  // Assignments are cut to what the member holds.
  TestRow row;
  row.code.Assign("ABCDE");
  EXPECT_EQ(row.code.str(), "ABC");
}

TEST(FixedRecord, FieldsArePaddedToTheirWidthAndTheRecordEndsInX) {
  struct Case {
    const char* code;
    const char* flag;
    const char* text;
    const char* record;
  };
  const Case kCases[] = {
      {"", "", "", "         x"},
      {"A", "1", "T", "A  1T    x"},
      {"ABC", "1", "TTTTT", "ABC1TTTTTx"},
      // A held text longer than its width is written whole.
      {"A", "123", "T", "A  123T    x"},
  };
  for (const Case& c : kCases) {
    TestRow row;
    row.code.Assign(c.code);
    row.flag.Assign(c.flag);
    row.text.Assign(c.text);
    EXPECT_EQ(Text(row), c.record) << c.code << "|" << c.flag << "|" << c.text;
  }
}

TEST(FixedRecord, BuffersAreTheMembers) {
  TestRow row;
  auto buffers = row.Buffers();
  ASSERT_EQ(buffers.size(), 3u);
  EXPECT_EQ(buffers[1].data, row.flag.data());
  EXPECT_EQ(buffers[2].capacity, 6u);
}

}  // namespace
