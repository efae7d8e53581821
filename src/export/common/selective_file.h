// What the selective plan writers share: each control area's records
// computed once per attempt (the update file's name and the cursor frame of
// every selective writer are in job_frame.h).
#ifndef SSTRXK_EXPORT_COMMON_SELECTIVE_FILE_H_
#define SSTRXK_EXPORT_COMMON_SELECTIVE_FILE_H_

#include "base/fixed_text.h"
#include "runctl/job_frame.h"
#include "runctl/selective_run.h"

// The part of a plan writer after its update file was opened and its first
// message logged: the area's records written, the file closed, the final
// message logged; 0, or the writer's failure.
// The attempt's `selective` is there for what the writer may keep across
// areas.
using AreaWriter = JobResult (*)(ExportRun& run, SelectiveRun& selective, const char* control_area,
                                 const char* path);

// The selective export reaches the same control area again and again
// (through every class of every queued badge), and an area's records do
// not change within a run. With the update file `path` open as the run's file:
// the first time in this attempt `write` runs; after that the records it
// wrote are copied again from the staged file, closed with the same final
// message, without asking the database. Only a call that succeeded is
// remembered.
JobResult WriteAreaOnce(ExportRun& run, SelectiveRun& selective, WrittenAreas& areas,
                        const char* control_area, const char* path, AreaWriter write);

#endif  // SSTRXK_EXPORT_COMMON_SELECTIVE_FILE_H_
