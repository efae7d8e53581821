// ExpectFailures (see terminal_failures_for_test.h).
#include "terminal_failures_for_test.h"

namespace fs = std::filesystem;

namespace terminal_test {
namespace {

// A fresh run state, selective run and run log in `test`.
void StartAttempt(ExportTestDb& test) {
  test.ResetRun();
  test.selective = SelectiveRun();
  fs::remove(test.dir / "sstrxk.log");
}

void ExpectSelectiveCase(ExportTestDb& test, const FailureTarget& target, const FailureCase& c,
                         ExportRun& run) {
  run.output_path.Assign(test.out.string());
  EXPECT_EQ(target.selective(run, test.selective, target.argument), c.result);
  EXPECT_EQ(ExportTestDb::Written(test.Upd(target.upd)), c.file);
  if (target.list) {
    EXPECT_EQ(target.list(), c.list);
  }
}

void ExpectFullCase(const FailureTarget& target, const FailureCase& c, ExportRun& run) {
  run.output_path.Assign(target.full_file.string());
  EXPECT_EQ(target.full(run), c.result);
  EXPECT_EQ(ExportTestDb::Written(target.full_file), c.file);
  // A failed job's records are never under the final name.
  if (c.result != JobResult::kDone) {
    EXPECT_FALSE(fs::exists(target.full_file));
  }
}

void ExpectCase(ExportTestDb& test, const FailureTarget& target, const FailureCase& c) {
  SCOPED_TRACE(c.name);
  StartAttempt(test);
  ExportRun case_run;  // a fresh run for each case
  test.backend->faults = {c.fault};
  if (c.selective) {
    ExpectSelectiveCase(test, target, c, case_run);
  } else {
    ExpectFullCase(target, c, case_run);
  }
  std::vector<std::string> log = test.Log();
  ASSERT_GE(log.size(), c.last_log.size());
  EXPECT_EQ(std::vector<std::string>(log.end() - static_cast<long>(c.last_log.size()), log.end()),
            c.last_log);
  EXPECT_FALSE(case_run.files.IsOpen());
}

void ExpectMissingDirectory(ExportTestDb& test, const FailureTarget& target) {
  StartAttempt(test);
  ExportRun missing_run;
  const fs::path missing = test.dir / "missing";
  missing_run.output_path.Assign(missing.string());
  EXPECT_EQ(target.selective(missing_run, test.selective, target.missing_argument),
            JobResult::kFileNotOpened);
  std::vector<std::string> opened = test.Log();
  ASSERT_GE(opened.size(), 2u);
  EXPECT_EQ(opened[opened.size() - 2],
            "Oeffnen der Datei " + missing.string() + "//" + target.upd + " fehlgeschlagen");
  EXPECT_EQ(opened.back(), "Grund: Verzeichnis " + missing.lexically_normal().string() + " nicht vorhanden");
  EXPECT_TRUE(test.selective.first_write.*target.first_write);
}

}  // namespace

void ExpectFailures(ExportTestDb& test, const FailureTarget& target, const std::vector<FailureCase>& cases) {
  for (const FailureCase& c : cases) ExpectCase(test, target, c);
  ExpectMissingDirectory(test, target);
}

}  // namespace terminal_test
