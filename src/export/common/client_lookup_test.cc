// The client lookup table answers a person only where the single-row read
// is certain to give the same; everything else is left to that read.
#include "export/common/client_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct KeyRow {
  const char* key;
  bool number;
  int answer;
};

struct FindCase {
  const char* name;
  bool blank_padded;
  std::vector<KeyRow> rows;
  const char* person;
  LookupFind expected;
  int answer = 0;  // with kRow
};

TEST(ClientLookup, FindsAPersonOnlyWhereTheDatabaseWouldCompareAlike) {
  const std::vector<FindCase> cases = {
      {"text key, same text", false, {{"1001", false, 7}}, "1001", LookupFind::kRow, 7},
      {"text key, no such key", false, {{"1001", false, 7}}, "1002", LookupFind::kNoRow},
      {"text keys differ by a leading zero", false, {{"01001", false, 7}}, "1001", LookupFind::kNoRow},
      {"leading zero kept in a text key", false, {{"01001", false, 7}}, "01001", LookupFind::kRow, 7},
      // A VARCHAR value with a blank at its end is another value.
      {"trailing blank in a text key", false, {{"1001 ", false, 7}}, "1001", LookupFind::kNoRow},
      // A CHAR column's padding does not count, as Oracle compares CHAR.
      {"CHAR key, padded", true, {{"1001    ", false, 7}}, "1001", LookupFind::kRow, 7},
      {"CHAR key, leading blank counts", true, {{" 1001   ", false, 7}}, "1001", LookupFind::kNoRow},
      {"number key, plain person", false, {{"1001", true, 7}}, "1001", LookupFind::kRow, 7},
      {"number key, absent", false, {{"1001", true, 7}}, "1002", LookupFind::kNoRow},
      // The database reads these persons as numbers, or fails: not decided here.
      {"number key, person with a leading zero", false, {{"1001", true, 7}}, "01001", LookupFind::kAsk},
      {"number key, person with letters", false, {{"1001", true, 7}}, "P1001", LookupFind::kAsk},
      {"number key among text keys", false, {{"2002", false, 1}, {"1001", true, 7}}, "x", LookupFind::kAsk},
      {"several rows of a person",
       false,
       {{"1001", false, 7}, {"1002", false, 8}, {"1001", false, 9}},
       "1001",
       LookupFind::kSeveral},
      {"a number and a text of the same key",
       false,
       {{"1001", true, 7}, {"1001", false, 8}},
       "1001",
       LookupFind::kSeveral},
      {"CHAR keys equal once unpadded",
       true,
       {{"1001", false, 7}, {"1001  ", false, 8}},
       "1001",
       LookupFind::kSeveral},
      // Longer than any person number: no person's row, and not kept.
      {"key too long for a person", false, {{"123456789", false, 7}}, "12345678", LookupFind::kNoRow},
      {"empty person", false, {{"1001", false, 7}}, "", LookupFind::kNoRow},
      {"CHAR key of blanks, empty person", true, {{"        ", false, 7}}, "", LookupFind::kNoRow},
  };
  for (const FindCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClientLookup<int> table;
    table.Start(c.blank_padded);
    for (const KeyRow& row : c.rows) table.Add(row.key, row.number, row.answer);
    table.Finish();
    const int* answer = nullptr;
    EXPECT_EQ(table.Find(c.person, answer), c.expected);
    if (c.expected == LookupFind::kRow) {
      ASSERT_NE(answer, nullptr);
      EXPECT_EQ(*answer, c.answer);
    } else {
      EXPECT_EQ(answer, nullptr);
    }
  }
}

TEST(ClientLookup, AnAbandonedOrUnreadTableAsksForEveryPerson) {
  ClientLookup<int> unread;
  const int* answer = nullptr;
  EXPECT_EQ(unread.Find("1001", answer), LookupFind::kAsk);
  ClientLookup<int> table;
  table.Start(false);
  table.Add("1001", false, 7);
  table.Abandon();
  EXPECT_FALSE(table.usable());
  EXPECT_EQ(table.Find("1001", answer), LookupFind::kAsk);
  EXPECT_EQ(table.Find("1002", answer), LookupFind::kAsk);
  // Read again for the next client, the table answers.
  table.Start(false);
  table.Add("1002", false, 8);
  table.Finish();
  EXPECT_EQ(table.Find("1002", answer), LookupFind::kRow);
  EXPECT_EQ(table.Find("1001", answer), LookupFind::kNoRow);
}

TEST(ClientLookup, ColumnTypesAndPlainNumbers) {
  EXPECT_TRUE(IsBlankPaddedType("CHAR(8)"));
  EXPECT_TRUE(IsBlankPaddedType("WCHAR(8)"));
  EXPECT_FALSE(IsBlankPaddedType("VARCHAR(8)"));
  EXPECT_FALSE(IsBlankPaddedType("TEXT"));
  EXPECT_FALSE(IsBlankPaddedType("(expression)"));
  for (const char* plain : {"0", "7", "1001", "99999999"}) EXPECT_TRUE(IsPlainWholeNumber(plain)) << plain;
  for (const char* other : {"", "01", "00", "-1", "+1", " 1", "1 ", "1.0", "1e3", "x"}) {
    EXPECT_FALSE(IsPlainWholeNumber(other)) << other;
  }
}

}  // namespace
