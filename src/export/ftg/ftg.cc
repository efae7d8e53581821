// The holiday file (see ftg.h). The record is
// stated in export/ftg/ftg.h.
#include "export/ftg/ftg.h"

#include "db/sql_runtime.h"
#include "runctl/job_frame.h"
#include "runctl/run_log.h"

namespace {

long OpenHolidays(const ExportRun& run, sql::Cursor& cursor, const char*) {
  return SQLOpenFtg(cursor, run.schema.c_str());
}

// A failed translation fails the job as a failed fetch does.
CallStatus FetchAndWriteHoliday(ExportRun& run, sql::Cursor& cursor, HolidayTexts& texts) {
  FtgRow row;
  long status = SQLFetchFtg(cursor, row);
  if (status != sql::kOk) return {status, "SQLFetchFtg"};
  row.licence.Assign(run.client.licence.view());
  row.number.Assign(run.client.number.view());
  status = TranslateHolidayText(run.schema.c_str(), row, texts);
  if (status != sql::kOk) return {status, "SQLReadDi2Txt"};
  Write_FTG(run, row);
  return {};
}

void CloseHolidays(sql::Cursor& cursor) { SQLCloseFtg(cursor); }

bool HolidaysOfClient(ExportRun& run) {
  static const CursorSteps kSteps{OpenHolidays, "SQLOpenFtg", nullptr, CloseHolidays};
  HolidayTexts texts;  // this client's
  return RunClientCursor(run, kSteps, [&texts](ExportRun& r, sql::Cursor& cursor) {
    return FetchAndWriteHoliday(r, cursor, texts);
  });
}

}  // namespace

long HolidayTexts::Read(const char* schema, const char* key, const char* field_name, long language,
                        Di2Text& text) {
  auto [at, is_new] = lookups_.try_emplace({key, field_name, language});
  Lookup& lookup = at->second;
  if (is_new) lookup.status = SQLReadDi2Txt(schema, key, field_name, language, lookup.text);
  text = lookup.text;
  return lookup.status;
}

long TranslateHolidayText(const char* schema, FtgRow& row, HolidayTexts& texts) {
  // The key is the day type followed by "#", at most four characters.
  FixedText<5> key;
  key.Format("%s#", row.day_type.c_str());
  Di2Text translation;
  long status = texts.Read(schema, key.c_str(), "TT2TXT", row.language, translation);
  // No translation (no row, no dictionary) keeps the day type's text; a
  // lookup that failed otherwise must not pass the untranslated text off as
  // the record.
  if (status != sql::kOk && status != sql::kNullFetched && !sql::IsAbsence(status)) return status;
  if (!translation.empty()) row.text.Assign(translation.view());  // cut to the field's 20 characters
  return sql::kOk;
}

void Write_FTG(ExportRun& run, const FtgRow& row) { WriteRecord(run, row); }

JobResult Fill_FTG(ExportRun& run) {
  return RunPerClientJob(run, {kOpenFailed, kFillingNoBlank, kClientLine, HolidaysOfClient});
}
