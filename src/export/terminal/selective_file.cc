// Update files of the selective writers (see selective_file.h).
#include "export/terminal/selective_file.h"

#include "runctl/staged_files.h"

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
