// The command line: what each command takes, and what is a usage error.
#include "imp/imp_args.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(ParseImpArgs, ReadsEachCommandsOptions) {
  std::optional<ImpArgs> show =
      ParseImpArgs({"show", "a.imp", "--type", "mnd", "--where", "number=1", "--csv", "--where", "status=0"});
  ASSERT_TRUE(show.has_value());
  EXPECT_EQ(show->command, ImpCommand::kShow);
  EXPECT_EQ(show->files, std::vector<std::string>{"a.imp"});
  EXPECT_EQ(show->type, "mnd");
  EXPECT_EQ(show->wheres, (std::vector<std::string>{"number=1", "status=0"}));
  EXPECT_TRUE(show->csv);

  std::optional<ImpArgs> compare = ParseImpArgs({"compare", "--csv", "old.imp", "new.imp"});
  ASSERT_TRUE(compare.has_value());
  EXPECT_EQ(compare->command, ImpCommand::kCompare);
  EXPECT_EQ(compare->files, (std::vector<std::string>{"old.imp", "new.imp"}));
  EXPECT_TRUE(compare->csv);
  EXPECT_TRUE(compare->type.empty());
}

TEST(ParseImpArgs, UsageErrors) {
  const std::vector<std::vector<std::string>> kCases = {
      {},
      {"view", "a.imp"},
      {"show"},
      {"show", "a.imp", "b.imp"},
      {"show", "a.imp", "--type"},
      {"show", "a.imp", "--type", "MND", "--type", "IDN"},
      {"show", "a.imp", "--where"},
      {"show", "a.imp", "--sort"},
      {"show", ""},
      {"check", "a.imp", "--csv"},
      {"check", "a.imp", "--where", "number=1"},
      {"compare", "old.imp"},
      {"compare", "a", "b", "c"},
      {"--help", "show"},
      {"--version", "x"},
  };
  for (const std::vector<std::string>& args : kCases) {
    EXPECT_FALSE(ParseImpArgs(args).has_value()) << testing::PrintToString(args);
  }
}

TEST(ParseImpArgs, HelpAndVersion) {
  EXPECT_EQ(ParseImpArgs({"--help"})->command, ImpCommand::kHelp);
  EXPECT_EQ(ParseImpArgs({"--version"})->command, ImpCommand::kVersion);
}

}  // namespace
