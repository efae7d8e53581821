// What the selective plan writers share: each control area's records
// computed once per attempt (the update file's name and the cursor frame of
// every selective writer are in job_frame.h).
#ifndef SSTRXK_EXPORT_TERMINAL_SELECTIVE_FILE_H_
#define SSTRXK_EXPORT_TERMINAL_SELECTIVE_FILE_H_

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "base/fixed_text.h"
#include "runctl/job_frame.h"

// The control areas a plan writer has written into its update file in this
// attempt, and where their records stand in the staged file.
struct WrittenAreas {
  std::uint64_t generation = 0;  // the staged file the ranges are of
  std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> ranges;  // offset, length
};

// The part of a plan writer after its update file was opened and its first
// message logged: the area's records written, the file closed, the final
// message logged; 0, or the writer's failure.
using AreaWriter = JobResult (*)(const char* control_area, const char* path);

// The selective export reaches the same control area again and again
// (through every class of every queued badge), and an area's records do
// not change within a run. With the update file `path` open as OutputFile:
// the first time in this attempt `write` runs; after that the records it
// wrote are copied again from the staged file, closed with the same final
// message, without asking the database. Only a call that succeeded is
// remembered.
JobResult WriteAreaOnce(WrittenAreas& areas, const char* control_area, const char* path, AreaWriter write);

#endif  // SSTRXK_EXPORT_TERMINAL_SELECTIVE_FILE_H_
