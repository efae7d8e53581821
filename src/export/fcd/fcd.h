// The function-code file Funktionscodes (type code FCD): for every client,
// one record per function code of the client's schema that is marked for the
// terminals.
#ifndef SSTRXK_EXPORT_FCD_FCD_H_
#define SSTRXK_EXPORT_FCD_FCD_H_

#include "base/fixed_record.h"
#include "db/sql_runtime.h"
#include "runctl/export_run.h"
#include "runctl/job_result.h"

// The function-code record Funktionscodes, 76 characters: one function
// code marked for the terminals.

#define SSTRXK_FCD_FIELDS(FIELD, FIELD_HOLDING)                            \
  FIELD(licence, 5, "the current client's licence number, set by the job") \
  FIELD(client, 5, "the current client's number, set by the job")          \
  FIELD(number, 3, "FcdNum")                                               \
  FIELD(krt, 2, "FcdKrt")                                                  \
  FIELD(text, 50, "FcdTxt")                                                \
  FIELD(typ, 5, "FcdTyp")                                                  \
  FIELD(fcd, 5, "FcdFcd; the job writes \"-9\" when it is empty")

// One function-code row, cleared before every fetch.
struct FcdRow {
  SSTRXK_RECORD_FIELDS(SSTRXK_FCD_FIELDS)
};

// SSTRxkSQL, function-code file: the cursor over the function codes of the
// current client's schema that are marked for the terminals (FcdMap 1).

// Builds the cursor text with `schema` and opens it; the OPEN's status
// (-903 for a schema name that is no identifier).
long SQLOpenFcd(sql::Cursor& cursor, const char* schema);
// Folded status: 0 row delivered, 1403 no more rows, else an error.
long SQLFetchFcd(sql::Cursor& cursor, FcdRow& row);
long SQLCloseFcd(sql::Cursor& cursor);

// Statement texts. A "%s" followed by a dot stands for the client's schema
// name and is filled in with the client's schema before the text is prepared;
// ":bN" are bind variables, bound in order of appearance. The unqualified
// single-row lookups read the session's current schema, which the client
// loop has switched to the client.
namespace stmt {

// SQLOpenFcd: function codes marked for the terminals.
inline constexpr char kFcd[] =
    "SELECT FcdNum, FcdKrt, FcdTxt, FcdTyp, FcdFcd FROM %s.Vls131Fcd WHERE FcdMap = 1 ORDER "
    "BY FcdNum";

}  // namespace stmt

// The job for type code FCD: 0 done, 1 file not opened, 2 database error.
JobResult Fill_FCD(ExportRun& run);

// Writes one function-code record (76 characters and CR LF) to the run's file.
void Write_FCD(ExportRun& run, const FcdRow& row);

#endif  // SSTRXK_EXPORT_FCD_FCD_H_
