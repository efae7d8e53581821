// SQLGetInfo and SQLGetFunctions of the scripted driver: what it says of
// itself and of the database it plays.
#include <cstring>
#include <string>

#include "driver_handles.h"

namespace scripted {
namespace {

// The functions the driver exports. The driver manager asks for them at
// connect and answers the others itself with IM001.
constexpr SQLUSMALLINT kFunctions[] = {
    SQL_API_SQLALLOCHANDLE,   SQL_API_SQLFREEHANDLE,     SQL_API_SQLFREESTMT,       SQL_API_SQLSETENVATTR,
    SQL_API_SQLGETENVATTR,    SQL_API_SQLSETCONNECTATTR, SQL_API_SQLGETCONNECTATTR, SQL_API_SQLSETSTMTATTR,
    SQL_API_SQLGETSTMTATTR,   SQL_API_SQLDRIVERCONNECT,  SQL_API_SQLCONNECT,        SQL_API_SQLDISCONNECT,
    SQL_API_SQLGETINFO,       SQL_API_SQLGETFUNCTIONS,   SQL_API_SQLGETDIAGREC,     SQL_API_SQLGETDIAGFIELD,
    SQL_API_SQLEXECDIRECT,    SQL_API_SQLPREPARE,        SQL_API_SQLEXECUTE,        SQL_API_SQLBINDPARAMETER,
    SQL_API_SQLNUMRESULTCOLS, SQL_API_SQLDESCRIBECOL,    SQL_API_SQLCOLATTRIBUTE,   SQL_API_SQLBINDCOL,
    SQL_API_SQLFETCH,         SQL_API_SQLFETCHSCROLL,    SQL_API_SQLROWCOUNT,       SQL_API_SQLCLOSECURSOR,
    SQL_API_SQLENDTRAN,       SQL_API_SQLCANCEL,         SQL_API_SQLNUMPARAMS,
};

bool Supported(SQLUSMALLINT function) {
  for (SQLUSMALLINT f : kFunctions) {
    if (f == function) return true;
  }
  return false;
}

enum class Kind { kText, kSmall, kInteger };

struct Info {
  Kind kind = Kind::kText;
  std::string text;
  SQLUINTEGER number = 0;
};

Info Text(std::string text) { return Info{Kind::kText, std::move(text), 0}; }
Info Small(SQLUINTEGER n) { return Info{Kind::kSmall, {}, n}; }
Info Integer(SQLUINTEGER n) { return Info{Kind::kInteger, {}, n}; }

// The answer to `type`; false for one the driver does not know.
bool Lookup(const Dbc& dbc, SQLUSMALLINT type, Info& info) {
  switch (type) {
    case SQL_DBMS_NAME:
      info = Text("Oracle");
      return true;
    case SQL_DBMS_VER:
      info = Text(dbc.script.dbms_version);
      return true;
    case SQL_DRIVER_NAME:
      info = Text("libsstrxk_scripted_odbc_driver.so");
      return true;
    case SQL_DRIVER_VER:
      info = Text("01.00.0000");
      return true;
    case SQL_DRIVER_ODBC_VER:
      info = Text("03.52");
      return true;
    case SQL_DATA_SOURCE_NAME:
      info = Text("");
      return true;
    case SQL_SERVER_NAME:
      info = Text(dbc.server);
      return true;
    case SQL_USER_NAME:
      info = Text(dbc.user);
      return true;
    case SQL_DATA_SOURCE_READ_ONLY:
      info = Text("N");
      return true;
    case SQL_IDENTIFIER_QUOTE_CHAR:
      info = Text("\"");
      return true;
    case SQL_CURSOR_COMMIT_BEHAVIOR:
      info = Small(SQL_CB_PRESERVE);
      return true;
    case SQL_CURSOR_ROLLBACK_BEHAVIOR:
      info = Small(SQL_CB_PRESERVE);
      return true;
    case SQL_TXN_CAPABLE:
      info = Small(SQL_TC_DML);
      return true;
    case SQL_MAX_CONCURRENT_ACTIVITIES:
      info = Small(0);
      return true;
    case SQL_GETDATA_EXTENSIONS:
      info = Integer(0);
      return true;
    case SQL_ASYNC_MODE:
      info = Integer(SQL_AM_NONE);
      return true;
    case SQL_SCROLL_OPTIONS:
      info = Integer(SQL_SO_FORWARD_ONLY);
      return true;
    case SQL_ODBC_INTERFACE_CONFORMANCE:
      info = Integer(SQL_OIC_CORE);
      return true;
    default:
      return false;
  }
}

}  // namespace
}  // namespace scripted

using namespace scripted;

SCRIPTED_EXPORT SQLRETURN SQL_API SQLGetInfo(SQLHDBC handle, SQLUSMALLINT type, SQLPOINTER value,
                                             SQLSMALLINT capacity, SQLSMALLINT* length) {
  auto& dbc = *static_cast<Dbc*>(handle);
  Begin(dbc, ("SQLGetInfo " + std::to_string(type)).c_str());
  Info info;
  if (!Lookup(dbc, type, info)) return Fail(dbc, "HY096", "Information type out of range.");
  if (info.kind == Kind::kText) {
    if (CopyOut(info.text, static_cast<SQLCHAR*>(value), capacity, length)) return SQL_SUCCESS;
    Post(dbc, Truncated());
    return Done(dbc, SQL_SUCCESS_WITH_INFO);
  }
  if (info.kind == Kind::kSmall) {
    if (value != nullptr) *static_cast<SQLUSMALLINT*>(value) = static_cast<SQLUSMALLINT>(info.number);
    if (length != nullptr) *length = sizeof(SQLUSMALLINT);
  } else {
    if (value != nullptr) *static_cast<SQLUINTEGER*>(value) = info.number;
    if (length != nullptr) *length = sizeof(SQLUINTEGER);
  }
  return SQL_SUCCESS;
}

SCRIPTED_EXPORT SQLRETURN SQL_API SQLGetFunctions(SQLHDBC handle, SQLUSMALLINT function,
                                                  SQLUSMALLINT* supported) {
  auto& dbc = *static_cast<Dbc*>(handle);
  Begin(dbc, ("SQLGetFunctions " + std::to_string(function)).c_str());
  if (function == SQL_API_ODBC3_ALL_FUNCTIONS) {
    std::memset(supported, 0, sizeof(SQLUSMALLINT) * SQL_API_ODBC3_ALL_FUNCTIONS_SIZE);
    for (SQLUSMALLINT f : kFunctions) supported[f >> 4] |= static_cast<SQLUSMALLINT>(1 << (f & 0xF));
  } else if (function == SQL_API_ALL_FUNCTIONS) {
    for (SQLUSMALLINT f = 0; f < 100; ++f) supported[f] = Supported(f) ? SQL_TRUE : SQL_FALSE;
  } else {
    *supported = Supported(function) ? SQL_TRUE : SQL_FALSE;
  }
  return SQL_SUCCESS;
}
