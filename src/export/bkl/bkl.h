// The badge permission-class file: one record per badge and permission
// class valid today. The full export (type code BKL) writes every badge; the
// selective writer writes one badge's classes and collects them for the
// selective export.
#ifndef SSTRXK_EXPORT_BKL_BKL_H_
#define SSTRXK_EXPORT_BKL_BKL_H_

#include "base/fixed_text.h"
#include "db/sql_backend.h"
#include "db/sql_runtime.h"
#include "runctl/aswbkl_row.h"
#include "runctl/export_run.h"
#include "runctl/job_result.h"
#include "runctl/selective_run.h"

// SSTRxkSQL, badge permission-class file: the permission classes assigned to
// badges and valid today, for all badges or for one badge.

// Status of a permission class longer than its five characters (one-badge
// cursor only): a cut class would name another class and lead the
// selective export to another class's control areas.
inline constexpr long kClassTooLong = sql::kValueTooLong;

// The fetches report 1403 for the runtime's 1403 and -1002, fill the row
// only on 0 and pass every other status back unchanged.
long SQLOpenAswBkl(sql::Cursor& cursor);
long SQLFetchAswBkl(sql::Cursor& cursor, AswBklRow& row);
long SQLCloseAswBkl(sql::Cursor& cursor);

long SQLOpenAswBkl_Sel(sql::Cursor& cursor, const char* badge);
long SQLFetchAswBkl_Sel(sql::Cursor& cursor, AswBklRow& row);
long SQLCloseAswBkl_Sel(sql::Cursor& cursor);

// Statement texts. They read the system schema VLSYSTEM; ":bN" are bind
// variables, bound in order of appearance.
namespace stmt {

// SQLOpenAswBkl: permission classes of all badges, valid today.
inline constexpr char kAswBkl[] =
    "select distinct BKLASW ,BKLBKL ,BKLLIZ ,BKLMND ,BKLSTM from VLSYSTEM.VLS301BKL where "
    "(BKLGVO<=trunc(sysdate) and (BKLGBI>=trunc(sysdate) or BKLGBI is null )) order by "
    "BKLASW,BKLBKL";

// SQLOpenAswBkl_Sel: permission classes of badge :b0, valid today.
inline constexpr char kAswBkl_Sel[] =
    "select distinct BKLASW ,BKLBKL ,BKLLIZ ,BKLMND ,BKLSTM from VLSYSTEM.VLS301BKL where "
    "((BKLASW=:b0 and BKLGVO<=trunc(sysdate)) and (BKLGBI>=trunc(sysdate) or BKLGBI is null "
    ")) order by BKLASW,BKLBKL";

}  // namespace stmt

// The job for type code BKL, writing the run's output path: 0 done, 1 file not
// opened, 2 database error.
JobResult Fill_AswBkl(ExportRun& run);

// Adds the classes of `badge` to the output path + "//aswbkl_upd.imp" (replaced
// by the first call of a selective export, appended to afterwards) and puts
// them, in file order, into `selective.classes` (emptied first). 0 done, 1 file
// not opened, 2 database error, 3 no memory for the list (the list is then
// empty). On 0 and 2 the list holds the rows written.
JobResult Fill_AswBklUpd(ExportRun& run, SelectiveRun& selective, const char* badge);

// Writes one record (66 characters, "x", CR LF) to the run's file.
void Write_AswBkl(ExportRun& run, const AswBklRow& row);

#endif  // SSTRXK_EXPORT_BKL_BKL_H_
