// The client master file MNDSTAMM: one record per client of the product's
// client table, from the system schema.
#ifndef SSTRXK_EXPORT_MND_MND_H_
#define SSTRXK_EXPORT_MND_MND_H_

#include "base/fixed_record.h"
#include "db/sql_runtime.h"
#include "runctl/export_run.h"
#include "runctl/job_result.h"

// The client master record MNDSTAMM, 130 characters: one client.

#define SSTRXK_MND_FIELDS(FIELD, FIELD_HOLDING)    \
  FIELD(licence, 5, "MNDLIZ")                      \
  FIELD(number, 5, "MNDNUM")                       \
  FIELD(name, 50, "MNDNA1")                        \
  FIELD(status, 5, "MNDSTA")                       \
  FIELD(changed, 14, "MNDDAT as yyyymmddhh24miss") \
  FIELD(changed_by, 50, "MNDERF")

// One client row, cleared before every fetch.
struct MndRow {
  SSTRXK_RECORD_FIELDS(SSTRXK_MND_FIELDS)
};

// SSTRxkSQL, client master file: the cursor over the product's client table.

long SQLOpen112Mnd(sql::Cursor& cursor);
// Folded status: 0 row delivered, 1403 no more rows, else an error.
long SQLFetch112Mnd(sql::Cursor& cursor, MndRow& row);
long SQLClose112Mnd(sql::Cursor& cursor);

// Statement texts. A "%s" followed by a dot stands for the client's schema
// name and is filled in with the client's schema before the text is prepared;
// ":bN" are bind variables, bound in order of appearance. The unqualified
// single-row lookups read the session's current schema, which the client
// loop has switched to the client.
namespace stmt {

// SQLOpen112Mnd: every row of the client table.
inline constexpr char k112Mnd[] =
    "select distinct MNDLIZ Mnd_Lizenz ,MNDNUM Mnd_Nr ,MNDNA1 Mnd_Bezeichnung ,MNDSTA "
    "Mnd_Status ,to_char(MNDDAT,'yyyymmddhh24miss') Aenderungsdatum ,MNDERF Aenderung_durch "
    "from VLSYSTEM.VLS112MND order by Mnd_Nr";

}  // namespace stmt

// The job for type code MND: 0 done, 1 file not opened, 2 database error.
JobResult Fill_MNDSTAMM(ExportRun& run);

// Writes one client record (130 characters and CR LF) to the run's file.
void Write_MNDSTAMM(ExportRun& run, const MndRow& row);

#endif  // SSTRXK_EXPORT_MND_MND_H_
