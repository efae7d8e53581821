// Update files of the selective writers (see selective_file.h).
#include "export/terminal/selective_file.h"

#include "db/sql_backend.h"
#include "runctl/run_log.h"
#include "runctl/run_state.h"
#include "runctl/staged_files.h"

FixedText<300> SelectivePath(const char* name) {
  FixedText<300> path;
  path.Format("%s//%s", OutputPath.c_str(), name);
  return path;
}

JobResult RunSelectiveCursor(const char* path, const CursorSteps& steps) {
  long status = steps.open();
  if (status != sql::kOk) {
    LogMessage(steps.open_message, status);
    CloseOutputFile();
    return JobResult::kDatabaseError;
  }
  bool failed = false;
  for (;;) {
    status = steps.fetch_and_write();
    if (status == sql::kNoData) break;
    if (status != sql::kOk) {
      LogMessage(steps.fetch_message, status);
      failed = true;
      break;
    }
  }
  steps.close();
  CloseOutputFile();
  return FinishImport(failed, path);
}

JobResult WriteAreaOnce(WrittenAreas& areas, const char* control_area, const char* path, AreaWriter write) {
  const std::uint64_t generation = StagedGeneration(path);
  if (generation != areas.generation) {  // a new attempt, a file created anew
    areas.ranges.clear();
    areas.generation = generation;
  }
  auto written = areas.ranges.find(control_area);
  if (written != areas.ranges.end()) {
    CopyWithinStaged(written->second.first, written->second.second);
    CloseOutputFile();
    return FinishImport(false, path);
  }
  const std::uint64_t start = StagedSize(path);
  JobResult result = write(control_area, path);
  if (result == JobResult::kDone && generation != 0 && StagedGeneration(path) == generation) {
    areas.ranges[control_area] = {start, StagedSize(path) - start};
  }
  return result;
}
