// The holiday file (see feiertage.h). The record is
// stated in export/sql/ftg_record.h.
#include "export/master/feiertage.h"

#include "db/sql_runtime.h"
#include "runctl/job_frame.h"
#include "runctl/run_log.h"
#include "runctl/run_state.h"

namespace {

long OpenHolidays(const char*) { return SQLOpenFtg(); }

// Logs its own failures: the fetch's, and the translation's, which fails
// the job as a fetch does.
long FetchAndWriteHoliday() {
  FtgRow row;
  long status = SQLFetchFtg(row);
  if (status == sql::kNoData) return status;
  if (status != sql::kOk) {
    LogMessage("Fehler in Fkt. SQLFetchFtg(). RC: %ld", status);
    return status;
  }
  row.licence.Assign(CurrentClient.licence.view());
  row.number.Assign(CurrentClient.number.view());
  status = TranslateHolidayText(row);
  if (status != sql::kOk) {
    LogMessage("Fehler in Fkt. SQLReadDi2Txt(). RC: %ld", status);
    return status;
  }
  Write_FTG(row);
  return sql::kOk;
}

void CloseHolidays() { SQLCloseFtg(); }

bool HolidaysOfClient() {
  static const CursorSteps kSteps{OpenHolidays, "Fehler in Fkt. SQLOpenFtg(). RC: %ld", FetchAndWriteHoliday,
                                  nullptr, CloseHolidays};
  return RunClientCursor(kSteps);
}

}  // namespace

long TranslateHolidayText(FtgRow& row) {
  // The key is the day type followed by "#", at most four characters.
  FixedText<5> key;
  key.Format("%s#", row.day_type.c_str());
  Di2Text translation;
  long status = SQLReadDi2Txt(key.c_str(), "TT2TXT", row.language, translation);
  // No translation (no row, no dictionary) keeps the day type's text; a
  // lookup that failed otherwise must not pass the untranslated text off as
  // the record.
  if (status != sql::kOk && status != sql::kNullFetched && !sql::IsAbsence(status)) return status;
  if (!translation.empty()) row.text.Assign(translation.view());  // cut to the field's 20 characters
  return sql::kOk;
}

void Write_FTG(const FtgRow& row) { WriteRecord(row); }

JobResult Fill_FTG() {
  static const PerClientJob kJob{kOpenFailed, kFillingNoBlank, nullptr, kClientLine, HolidaysOfClient};
  return RunPerClientJob(kJob);
}
