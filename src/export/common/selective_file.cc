// Update files of the selective writers (see selective_file.h).
#include "export/common/selective_file.h"

#include "runctl/staged_files.h"

JobResult WriteAreaOnce(ExportRun& run, SelectiveRun& selective, WrittenAreas& areas,
                        const char* control_area, const char* path, AreaWriter write) {
  const std::uint64_t generation = run.files.Generation(path);
  if (generation != areas.generation) {  // a new attempt, a file created anew
    areas.ranges.clear();
    areas.generation = generation;
  }
  auto written = areas.ranges.find(control_area);
  if (written != areas.ranges.end()) {
    run.files.CopyWithin(written->second.first, written->second.second);
    CloseOutputFile(run);
    return FinishImport(run, false, path);
  }
  const std::uint64_t start = run.files.Size(path);
  JobResult result = write(run, selective, control_area, path);
  if (result == JobResult::kDone && generation != 0 && run.files.Generation(path) == generation) {
    areas.ranges[control_area] = {start, run.files.Size(path) - start};
  }
  return result;
}
