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

// What `table` finds for `person`: `expected`, and with kRow `answer`.
void ExpectFind(const ClientLookup<int>& table, const char* person, LookupFind expected, int answer) {
  const int* found = nullptr;
  EXPECT_EQ(table.Find(person, found), expected);
  if (expected != LookupFind::kRow) {
    EXPECT_EQ(found, nullptr);
    return;
  }
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(*found, answer);
}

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
    ExpectFind(table, c.person, c.expected, c.answer);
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
  for (const char* text :
       {"VARCHAR(8)", "VARCHAR2(8)", "varchar2(8)", "WVARCHAR(8)", "LONGVARCHAR(255)", "TEXT", "text"}) {
    EXPECT_TRUE(IsUnpaddedTextType(text)) << text;
  }
  for (const char* other : {"CHAR(8)", "char(8)", "NCHAR(8)", "INTEGER", "NUMERIC(10)", "DATE",
                            "(expression)", "VARCHARS", "TEXTUAL", ""}) {
    EXPECT_FALSE(IsUnpaddedTextType(other)) << other;
  }
  for (const char* plain : {"0", "7", "1001", "99999999"}) EXPECT_TRUE(IsPlainWholeNumber(plain)) << plain;
  for (const char* other : {"", "01", "00", "-1", "+1", " 1", "1 ", "1.0", "1e3", "x"}) {
    EXPECT_FALSE(IsPlainWholeNumber(other)) << other;
  }
}

// A covering table holds the persons a join delivered, each with its rows
// or none; it answers those persons and asks for every other.
TEST(ClientLookup, ACoveringTableAnswersOnlyThePersonsItWasGiven) {
  struct Covered {
    const char* person;
    bool has_row;
    int answer;
  };
  struct CoveringCase {
    const char* name;
    std::vector<Covered> rows;
    const char* person;
    LookupFind expected;
    int answer = 0;
  };
  const std::vector<CoveringCase> cases = {
      {"one row", {{"1001", true, 7}, {"1002", false, 0}}, "1001", LookupFind::kRow, 7},
      {"covered without a row", {{"1001", true, 7}, {"1002", false, 0}}, "1002", LookupFind::kNoRow},
      {"not covered", {{"1001", true, 7}}, "1003", LookupFind::kAsk},
      {"several rows", {{"1001", true, 7}, {"1001", true, 8}}, "1001", LookupFind::kSeveral},
      // Delivered twice, once without a row: the table cannot tell.
      {"with and without rows", {{"1001", false, 0}, {"1001", true, 8}}, "1001", LookupFind::kAsk},
      // A person with a blank at its end is another person than the one
      // bound without it.
      {"trailing blank", {{"1001 ", true, 7}}, "1001", LookupFind::kAsk},
      {"too long for a person", {{"123456789", true, 7}}, "12345678", LookupFind::kAsk},
      {"empty person", {{"", false, 0}}, "", LookupFind::kAsk},
  };
  for (const CoveringCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClientLookup<int> table;
    table.StartCovering(100);
    for (const Covered& row : c.rows) table.AddCovered(row.person, row.has_row, row.answer);
    table.Finish();
    ExpectFind(table, c.person, c.expected, c.answer);
  }
}

TEST(ClientLookup, ACoveringTablePastItsRowsIsAbandoned) {
  ClientLookup<int> table;
  table.StartCovering(2);
  table.AddCovered("1001", true, 7);
  table.AddCovered("1002", false, 0);
  EXPECT_TRUE(table.usable());
  table.AddCovered("1003", true, 9);
  table.Finish();
  EXPECT_FALSE(table.usable());
  EXPECT_EQ(table.size(), 0u);
  const int* answer = nullptr;
  EXPECT_EQ(table.Find("1001", answer), LookupFind::kAsk);
}

}  // namespace
