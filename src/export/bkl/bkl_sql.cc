// SSTRxkSQL, badge permission-class file (see bkl.h).
#include "db/sql_runtime.h"
#include "export/bkl/bkl.h"

namespace {

// 1403 and -1002 end the rows; -1405 is no row here, unlike most fetches.
long FoldEnd(long status) {
  return status == sql::kFetchOutOfSequence ? sql::kNoData : status;
}

}  // namespace

long SQLOpenAswBkl(sql::Cursor& cursor) { return sql::Open(cursor, stmt::kAswBkl); }

long SQLFetchAswBkl(sql::Cursor& cursor, AswBklRow& row) {
  AswBklRow host;
  long status =
      FoldEnd(sql::Fetch(cursor, {sql::Text(host.BKLASW), sql::Text(host.BKLBKL), sql::Text(host.BKLLIZ),
                                  sql::Text(host.BKLMND), sql::Text(host.BKLSTM)}));
  if (status == sql::kOk) row = host;
  return status;
}

long SQLCloseAswBkl(sql::Cursor& cursor) { return sql::Close(cursor); }

long SQLOpenAswBkl_Sel(sql::Cursor& cursor, const char* badge) {
  return sql::Open(cursor, stmt::kAswBkl_Sel, {sql::In(badge)});
}

long SQLFetchAswBkl_Sel(sql::Cursor& cursor, AswBklRow& row) {
  AswBklRow host;
  FixedText<31> klasse;  // wider than the field, so that a class too long is seen
  long status = FoldEnd(sql::Fetch(cursor, {sql::Text(host.BKLASW), sql::Key(klasse), sql::Text(host.BKLLIZ),
                                            sql::Text(host.BKLMND), sql::Text(host.BKLSTM)}));
  if (status != sql::kOk) return status;
  if (!host.BKLBKL.AssignIfFits(klasse.view())) return kClassTooLong;
  row = host;
  return status;
}

long SQLCloseAswBkl_Sel(sql::Cursor& cursor) { return sql::Close(cursor); }
