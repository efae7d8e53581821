// The holiday file: for every client, every holiday of its calendars from
// the first day of last year on, once for every terminal of the system, with
// the holiday's text in the terminal's language where the client's
// dictionary has one.
#ifndef SSTRXK_EXPORT_FTG_FTG_H_
#define SSTRXK_EXPORT_FTG_FTG_H_

#include "export/ftg/ftg_sql.h"
#include "runctl/export_run.h"
#include "runctl/job_result.h"

// The job for type code FTG: 0 done, 1 file not opened, 2 database error.
JobResult Fill_FTG(ExportRun& run);

// Puts the text of `schema`'s dictionary for the row's day type in the
// terminal's language into the row's text; without a (non-empty)
// translation, or without a dictionary, the day type's own text stays. 0,
// or the status of a lookup that failed otherwise.
long TranslateHolidayText(const char* schema, FtgRow& row);

// Writes one holiday record (302 characters and CR LF) to the run's file.
void Write_FTG(ExportRun& run, const FtgRow& row);

#endif  // SSTRXK_EXPORT_FTG_FTG_H_
