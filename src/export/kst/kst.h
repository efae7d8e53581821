// The cost-centre file Kostenst (type code KST): for every client, one record
// per cost centre of the client's schema that is not retired.
#ifndef SSTRXK_EXPORT_KST_KST_H_
#define SSTRXK_EXPORT_KST_KST_H_

#include "base/fixed_record.h"
#include "db/sql_backend.h"
#include "db/sql_runtime.h"
#include "runctl/export_run.h"
#include "runctl/job_result.h"

// The cost-centre record Kostenst, 135 characters: one cost centre. The
// client number comes before the licence number here, unlike MND and FCD.

#define SSTRXK_KST_FIELDS(FIELD, FIELD_HOLDING)                            \
  FIELD(number, 30, "KstNum, right-trimmed")                               \
  FIELD(client, 5, "the current client's number, set by the job")          \
  FIELD(licence, 5, "the current client's licence number, set by the job") \
  FIELD(apz, 7, "KstApz as signed decimal; empty when NULL")               \
  FIELD(empty, 7, "never filled")                                          \
  FIELD(text, 30, "KstTxt, right-trimmed")                                 \
  FIELD(erf, 50, "KstErf, right-trimmed")

// One cost-centre row, cleared before every fetch.
struct KstRow {
  SSTRXK_RECORD_FIELDS(SSTRXK_KST_FIELDS)
};

// SSTRxkSQL, cost-centre file: the cursor over the cost centres of the
// current client's schema that are not retired (status 4 or 8).

// Status of a KstApz that needs more than the 7 characters of its field: the
// fetch reports it instead of writing a cut number.
inline constexpr long kKstApzTooWide = sql::kValueTooLong;

// Removes trailing blanks and tabs from the zero-terminated `text` in place;
// a text of blanks and tabs only becomes empty.
void RightTrim(char* text);

// Builds the cursor text with `schema` and opens it; the OPEN's status
// (-903 for a schema name that is no identifier).
long SQL_Open_Kst(sql::Cursor& cursor, const char* schema);
// The raw status of the fetch, not folded: 0 row delivered, 1403 no more
// rows, anything else an error (-1405 for a NULL KstNum, which is fetched
// without indicator; kKstApzTooWide for a KstApz beyond -999999..9999999).
long SQL_Fetch_Kst(sql::Cursor& cursor, KstRow& row);
long SQL_Close_Kst(sql::Cursor& cursor);

// Statement texts. A "%s" followed by a dot stands for the client's schema
// name and is filled in with the client's schema before the text is prepared;
// ":bN" are bind variables, bound in order of appearance. The unqualified
// single-row lookups read the session's current schema, which the client
// loop has switched to the client.
namespace stmt {

// SQL_Open_Kst: cost centres not in status 4 or 8.
inline constexpr char kKst[] =
    "SELECT KstNum, KstTxt, KstErf, KstApz FROM %s.O1003KstStelle WHERE (KstSta <> 4 AND "
    "KstSta <> 8) OR KstSta IS NULL ORDER BY KstNum";

}  // namespace stmt

// The job for type code KST: 0 done, 1 file not opened, 2 database error.
JobResult Fill_KST(ExportRun& run);

// Writes one cost-centre record (135 characters and CR LF) to the run's file.
void Write_KST(ExportRun& run, const KstRow& row);

#endif  // SSTRXK_EXPORT_KST_KST_H_
