// The sample database moved to another day: the built sstrxk-sampledb writes
// it for a day (--day, or today), and the built sstrxk, run on that day,
// writes the week's plans (20P, 41P) with the same records as the sample
// as written gives on its own day, 2024-06-17, and finds the same badges
// valid (IDN).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "badge_numbers.h"
#include "fixed_date_for_test.h"
#include "install_tree.h"

namespace fs = std::filesystem;

namespace {

// What one run of the exports on a sample database wrote.
struct Exports {
  std::string plan20p;
  std::string plan41p;
  std::string idn;
};

class SampleDayE2E : public ::testing::Test {
 protected:
  // Builds the sample into `tree`'s database with sstrxk-sampledb and the
  // arguments `day_arguments` put before the directories.
  static void BuildSample(InstallTree& tree, const std::string& day_arguments) {
    tree.WriteStandardConfig();
    ProcessResult r = RunCommand(ProgramPath(SSTRXK_SAMPLEDB_BIN) + day_arguments + " " +
                                 ShellQuote(SSTRXK_SAMPLE_DIR) + " " + ShellQuote(tree.db().string()));
    ASSERT_EQ(r.exit_code, 0) << r.out;
  }

  // Runs 20P, 41P and IDN in `tree` with `fixed_date` ("" for the clock).
  static Exports Run(InstallTree& tree, const std::string& fixed_date) {
    Exports e;
    const std::vector<std::pair<const char*, std::string*>> runs = {
        {"20P", &e.plan20p}, {"41P", &e.plan41p}, {"IDN", &e.idn}};
    for (const auto& [type, file] : runs) {
      const fs::path out = tree.root() / (std::string(type) + ".imp");
      EXPECT_EQ(tree.Run({out.string(), type}, fixed_date).exit_code, 0) << type << "\n" << tree.Log();
      *file = tree.ReadFile(out);
    }
    return e;
  }

  // The sample as written, on its own day.
  static Exports Reference() {
    InstallTree tree;
    BuildSample(tree, " --day 2024-06-17");
    return Run(tree, "2024-06-17 09:00:00");
  }

  // Expects `got` to hold the records `want` holds.
  static void ExpectSameRecords(const Exports& got, const Exports& want) {
    EXPECT_EQ(got.plan20p, want.plan20p);
    EXPECT_EQ(got.plan41p, want.plan41p);
    EXPECT_EQ(Badges(got.idn), Badges(want.idn));
  }
};

TEST_F(SampleDayE2E, TheSampleOnItsOwnDayWritesTheWeeksPlans) {
  const Exports reference = Reference();
  // The sample's description: 41 records of 20P and 45 of 41P (272 and 278
  // characters with CR LF), and five badges valid on the day.
  EXPECT_EQ(reference.plan20p.size(), 41u * 274u);
  EXPECT_EQ(reference.plan41p.size(), 45u * 280u);
  EXPECT_EQ(Badges(reference.idn),
            (std::vector<std::string>{"10000001", "10000002", "10000003", "20000001", "20000002"}));
}

// Days of each kind: a Sunday in another year (909 days on, no whole number
// of weeks), a leap day, and a day before the sample's.
class SampleDayShifted : public SampleDayE2E, public ::testing::WithParamInterface<const char*> {};

TEST_P(SampleDayShifted, WritesTheSameRecordsOnThatDay) {
  const std::string day = GetParam();
  const Exports reference = Reference();
  InstallTree tree;
  BuildSample(tree, " --day " + day);
  const Exports shifted = Run(tree, day + " 09:00:00");
  ExpectSameRecords(shifted, reference);
  // Badge 10000002 ends on the day and 10000003 starts on it: the day, not
  // 2024-06-17, stands in their records.
  std::string compact = day;
  compact.erase(7, 1).erase(4, 1);
  EXPECT_NE(shifted.idn.find(compact), std::string::npos) << shifted.idn;
  EXPECT_EQ(shifted.idn.find("20240617"), std::string::npos) << shifted.idn;
  // The data moved: on the sample's own day other badges are valid.
  EXPECT_NE(Badges(Run(tree, "2024-06-17 09:00:00").idn), Badges(reference.idn));
}

INSTANTIATE_TEST_SUITE_P(Days, SampleDayShifted, ::testing::Values("2026-12-13", "2028-02-29", "2024-06-10"));

TEST_F(SampleDayE2E, WithoutADayTheSampleIsWrittenForTodayAndNeedsNoFixedDate) {
  const Exports reference = Reference();
  embedded::ScopedFixedDate clock(nullptr);  // the runs below read the clock
  InstallTree tree;
  BuildSample(tree, "");
  const Exports today = Run(tree, "");
  EXPECT_FALSE(today.plan20p.empty());
  EXPECT_FALSE(today.plan41p.empty());
  ExpectSameRecords(today, reference);
}

TEST_F(SampleDayE2E, ADayThatIsNoDateIsRefused) {
  InstallTree tree;
  const std::string dirs =
      " " + ShellQuote(SSTRXK_SAMPLE_DIR) + " " + ShellQuote(tree.db().string()) + " 2>&1";
  for (const char* day : {"2024-02-30", "17.06.2024", "2024-06-17 09:00:00"}) {
    SCOPED_TRACE(day);
    ProcessResult r = RunCommand(ProgramPath(SSTRXK_SAMPLEDB_BIN) + " --day " + ShellQuote(day) + dirs);
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out, std::string("sstrxk-sampledb: --day ") + day + " is no date of the form YYYY-MM-DD\n");
  }
  // "--day" without its day takes the sample directory for it, and then
  // lacks a directory.
  EXPECT_EQ(RunCommand(ProgramPath(SSTRXK_SAMPLEDB_BIN) + " --day" + dirs).exit_code, 2);
  EXPECT_FALSE(fs::exists(tree.db() / "VLSYSTEM.db"));
}

}  // namespace
