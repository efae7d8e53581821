// --where FIELD=VALUE: reading the condition and selecting records with it.
#include "imp/record_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "imp/mnd_record_for_test.h"
#include "imp/record_lines.h"

namespace {

// `field` and `value` are checked only where `valid` is true.
struct ParseCase {
  const char* argument;
  bool valid;
  std::size_t field;
  const char* value;  // Windows-1252
};

TEST(ParseCondition, ReadsFieldAndValue) {
  // UTF-8 ü becomes byte 0xFC, while a lone 0xFC, which is not UTF-8, stays as it is; only the
  // first "=" splits; trailing blanks are dropped; field names must match exactly, so "Number" and
  // an empty name fail.
  const ParseCase kCases[] = {
      {"number=2", true, 1, "2"},
      {"name=Werk Nord", true, 2, "Werk Nord"},
      {"name=S\xC3\xBC"
       "d",
       true, 2,
       "S\xFC"
       "d"},  // UTF-8 from a terminal
      {"name=S\xFC"
       "d",
       true, 2,
       "S\xFC"
       "d"},  // code page 1252 from a Windows command line
      {"name=", true, 2, ""},
      {"name=a=b", true, 2, "a=b"},
      {"name=Nord  ", true, 2, "Nord"},
      {"number", false, 0, ""},
      {"Number=2", false, 0, ""},
      {"=2", false, 0, ""},
  };
  for (const ParseCase& c : kCases) {
    FieldCondition condition;
    std::string error;
    ASSERT_EQ(ParseCondition(MndType(), c.argument, condition, error), c.valid) << c.argument;
    if (c.valid) {
      EXPECT_EQ(condition.field, c.field) << c.argument;
      EXPECT_EQ(condition.value, c.value) << c.argument;
    } else {
      // For a rejected argument, the test checks only that some error text is given.
      EXPECT_FALSE(error.empty()) << c.argument;
    }
  }
}

TEST(ParseCondition, UnknownFieldListsTheTypesFields) {
  FieldCondition condition;
  std::string error;
  ASSERT_FALSE(ParseCondition(MndType(), "client=1", condition, error));
  // The field names are listed in the type's order.
  EXPECT_EQ(
      error,
      "MND records have no field \"client\"; their fields: licence number name status changed changed_by");
}

// "number=20" fails because the field trims to "2", and "name=Werk" fails because a value must
// equal the whole trimmed field, not just its start; an empty condition list selects the record.
TEST(MeetsConditions, EveryConditionMustHold) {
  std::string record = MndRecord("2",
                                 "Werk S\xFC"
                                 "d",
                                 "4");
  std::vector<std::string_view> fields = SplitFields(MndType(), record);
  const std::pair<std::vector<const char*>, bool> kCases[] = {
      {{}, true},
      {{"number=2"}, true},
      {{"number=2", "status=4"}, true},
      {{"number=2", "status=0"}, false},
      {{"number=20"}, false},
      {{"name=Werk S\xC3\xBC"
        "d"},
       true},
      {{"name=Werk"}, false},
      {{"changed_by=admin"}, true},
  };
  for (const auto& [arguments, meets] : kCases) {
    std::vector<FieldCondition> conditions;
    std::string error;
    for (const char* argument : arguments)
      ASSERT_TRUE(ParseCondition(MndType(), argument, conditions.emplace_back(), error));
    EXPECT_EQ(MeetsConditions(conditions, fields), meets) << testing::PrintToString(arguments);
  }
}

}  // namespace
