// The holiday file: for every client, every holiday of its calendars from
// the first day of last year on, once for every terminal of the system, with
// the holiday's text in the terminal's language where the client's
// dictionary has one.
#ifndef SSTRXK_EXPORT_FTG_FTG_H_
#define SSTRXK_EXPORT_FTG_FTG_H_

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "base/fixed_record.h"
#include "db/sql_runtime.h"
#include "runctl/export_run.h"
#include "runctl/job_result.h"

// The holiday record, 302 characters: one holiday of a calendar for one
// terminal.

#define SSTRXK_FTG_FIELDS(FIELD, FIELD_HOLDING)              \
  FIELD(terminal, 255, "ZLSTRM")                             \
  FIELD(licence, 5, "the current client's licence number")   \
  FIELD(number, 5, "the current client's number")            \
  FIELD(year, 4, "KA2DTM as YYYY")                           \
  FIELD(date, 8, "KA2DTM as YYYYMMDD")                       \
  FIELD(text, 20, "TT2TXT, or the dictionary's translation") \
  FIELD(short_text, 1, "TT2KRT")                             \
  FIELD(calendar, 3, "KA2NUM")

// One holiday row, cleared before every fetch. Licence and client number are
// not fetched: the job sets them from the current client. Besides the
// record's fields the row holds what the job needs to translate the text.
struct FtgRow {
  SSTRXK_RECORD_FIELDS(SSTRXK_FTG_FIELDS)
  FixedText<4> day_type;      // KA2TTP: the dictionary key, not written
  std::int32_t language = 0;  // TRMSPR: the dictionary language, not written
};

// SSTRxkSQL, holiday file: the holiday cursor over the client's calendars and
// day types and the system schema's terminals, and the lookup of a text in
// the client's text dictionary.

// Capacity of a dictionary text: 120 characters and the terminator.
using Di2Text = FixedText<121>;

// Opens the holiday cursor in `schema`; the OPEN's status (-903 when
// `schema` is no schema name).
long SQLOpenFtg(sql::Cursor& cursor, const char* schema);
// Folded status: 0 row delivered, 1403 no more rows, else an error.
long SQLFetchFtg(sql::Cursor& cursor, FtgRow& row);
long SQLCloseFtg(sql::Cursor& cursor);

// Looks up the text of dictionary key `key` (such as "20#"), field
// `field_name` and language `language` in `schema`'s dictionary. Clears
// `text`; on 0 it holds the first matching row's text (empty for a NULL
// text). Returns the lookup's status: 0, 1403 without a row, or the error of
// the failed open or fetch.
long SQLReadDi2Txt(const char* schema, const char* key, const char* field_name, long language, Di2Text& text);

// Statement texts. A "%s" followed by a dot stands for the client's schema
// name and is filled in with the client's schema before the text is prepared;
// ":bN" are bind variables, bound in order of appearance. The unqualified
// single-row lookups read the session's current schema, which the client
// loop has switched to the client.
namespace stmt {

// SQLOpenFtg: holidays from last year on for every terminal.
inline constexpr char kFtg[] =
    "SELECT DISTINCT ZLSTRM, to_char(KA2DTM,'YYYY') as Jahr, to_char(KA2DTM,'YYYYMMDD') as "
    "Datum, TT2TXT, TT2KRT, KA2NUM, KA2TTP, TRMSPR FROM %s.VLS133KA2, VLSYSTEM.VLS401zls, "
    "VLSYSTEM.VLS402zko, %s.VLS132TT2, VLSYSTEM.VLS1140TRM WHERE ZLSZKO = ZKONUM AND "
    "TO_CHAR(KA2DTM,'YYYY') >= TO_CHAR(SYSDATE,'YYYY') - 1 AND KA2TTP = TT2NUM AND TT2FTG = 1 "
    "AND TRMNAM = ZLSTRM ORDER BY ZLSTRM, DATUM, KA2NUM";

// SQLReadDi2Txt: dictionary text of key :b0, field :b1, language :b2.
inline constexpr char kDi2Txt[] =
    "SELECT DI2TXT FROM %s.VLS122DI2 WHERE DI2KEY = :b0 AND DI2FNA = :b1 AND DI2SPR = :b2";

}  // namespace stmt

// The job for type code FTG: 0 done, 1 file not opened, 2 database error.
JobResult Fill_FTG(ExportRun& run);

// The dictionary texts one client's holidays looked up, by the lookup's
// bind values. A client has a handful of day types and terminal languages,
// while every holiday of every terminal is a record: asked for each record,
// the database would be asked the same question hundreds of times.
class HolidayTexts {
 public:
  // SQLReadDi2Txt's status and text for these values in `schema`, asked of
  // the database the first time only. Holds one client's texts: a new
  // client needs a new object.
  long Read(const char* schema, const char* key, const char* field_name, long language, Di2Text& text);

 private:
  struct Lookup {
    long status;
    Di2Text text;
  };
  std::map<std::tuple<std::string, std::string, long>, Lookup> lookups_;
};

// Puts the text of `schema`'s dictionary for the row's day type in the
// terminal's language into the row's text; without a (non-empty)
// translation, or without a dictionary, the day type's own text stays. 0,
// or the status of a lookup that failed otherwise. The lookup goes through
// the client's `texts`.
long TranslateHolidayText(const char* schema, FtgRow& row, HolidayTexts& texts);

// Writes one holiday record (302 characters and CR LF) to the run's file.
void Write_FTG(ExportRun& run, const FtgRow& row);

#endif  // SSTRXK_EXPORT_FTG_FTG_H_
