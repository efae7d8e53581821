// SQLGetDiagRec and SQLGetDiagField of the scripted driver. unixODBC reads
// a driver's diagnostics through both after a call that did not simply
// succeed, and hands them to the program as the driver gave them.
#include <string>

#include "driver_handles.h"

namespace scripted {
namespace {

Handle* ToHandle(SQLSMALLINT type, SQLHANDLE handle) {
  switch (type) {
    case SQL_HANDLE_ENV:
      return static_cast<Env*>(handle);
    case SQL_HANDLE_DBC:
      return static_cast<Dbc*>(handle);
    case SQL_HANDLE_STMT:
      return static_cast<Stmt*>(handle);
    default:
      return nullptr;  // descriptors carry no diagnostics here
  }
}

// The states ODBC itself defines come from "ODBC 3.0", the others from SQL.
std::string Origin(const std::string& sqlstate) {
  const bool odbc = sqlstate.rfind("IM", 0) == 0 || sqlstate.rfind("HY", 0) == 0 ||
                    sqlstate.rfind("01S", 0) == 0 || sqlstate.rfind("07S", 0) == 0;
  return odbc ? "ODBC 3.0" : "ISO 9075";
}

SQLRETURN Number(SQLPOINTER out, SQLINTEGER value) {
  if (out != nullptr) *static_cast<SQLINTEGER*>(out) = value;
  return SQL_SUCCESS;
}

SQLRETURN Length(SQLPOINTER out, SQLLEN value) {
  if (out != nullptr) *static_cast<SQLLEN*>(out) = value;
  return SQL_SUCCESS;
}

SQLRETURN TextField(const std::string& text, SQLPOINTER out, SQLSMALLINT capacity, SQLSMALLINT* length) {
  return CopyOut(text, static_cast<SQLCHAR*>(out), capacity, length) ? SQL_SUCCESS : SQL_SUCCESS_WITH_INFO;
}

SQLRETURN HeaderField(const Handle& h, SQLSMALLINT field, SQLPOINTER out, SQLSMALLINT capacity,
                      SQLSMALLINT* length) {
  switch (field) {
    case SQL_DIAG_NUMBER:
      return Number(out, static_cast<SQLINTEGER>(h.diagnostics.size()));
    case SQL_DIAG_RETURNCODE:
      if (out != nullptr) *static_cast<SQLRETURN*>(out) = h.last;
      return SQL_SUCCESS;
    case SQL_DIAG_ROW_COUNT:
    case SQL_DIAG_CURSOR_ROW_COUNT: {
      const auto* stmt = h.type == SQL_HANDLE_STMT ? static_cast<const Stmt*>(&h) : nullptr;
      return Length(out, stmt != nullptr ? stmt->rows_delivered : 0);
    }
    case SQL_DIAG_DYNAMIC_FUNCTION:
      return TextField("", out, capacity, length);
    case SQL_DIAG_DYNAMIC_FUNCTION_CODE:
      return Number(out, SQL_DIAG_UNKNOWN_STATEMENT);
    default:
      return SQL_ERROR;
  }
}

SQLRETURN RecordField(const Handle& h, const Diagnostic& d, SQLSMALLINT field, SQLPOINTER out,
                      SQLSMALLINT capacity, SQLSMALLINT* length) {
  switch (field) {
    case SQL_DIAG_SQLSTATE:
      return TextField(d.sqlstate, out, capacity, length);
    case SQL_DIAG_NATIVE:
      return Number(out, static_cast<SQLINTEGER>(d.native));
    case SQL_DIAG_MESSAGE_TEXT:
      return TextField(d.message, out, capacity, length);
    case SQL_DIAG_CLASS_ORIGIN:
    case SQL_DIAG_SUBCLASS_ORIGIN:
      return TextField(Origin(d.sqlstate), out, capacity, length);
    case SQL_DIAG_CONNECTION_NAME:
      return TextField("", out, capacity, length);
    case SQL_DIAG_SERVER_NAME:
      return TextField(h.type == SQL_HANDLE_STMT ? static_cast<const Stmt&>(h).dbc->server : "", out,
                       capacity, length);
    case SQL_DIAG_ROW_NUMBER:
      return Length(out, d.row > 0 ? d.row : SQL_NO_ROW_NUMBER);
    case SQL_DIAG_COLUMN_NUMBER:
      return Number(out, SQL_NO_COLUMN_NUMBER);
    default:
      return SQL_ERROR;
  }
}

}  // namespace
}  // namespace scripted

using namespace scripted;

SCRIPTED_EXPORT SQLRETURN SQL_API SQLGetDiagRec(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT number,
                                                SQLCHAR* sqlstate, SQLINTEGER* native, SQLCHAR* message,
                                                SQLSMALLINT capacity, SQLSMALLINT* length) {
  Trace("SQLGetDiagRec");
  const Handle* h = ToHandle(type, handle);
  if (number < 1) return SQL_ERROR;
  if (h == nullptr || static_cast<std::size_t>(number) > h->diagnostics.size()) return SQL_NO_DATA;
  const Diagnostic& d = h->diagnostics[static_cast<std::size_t>(number - 1)];
  CopyOut(d.sqlstate, sqlstate, 6, nullptr);
  if (native != nullptr) *native = static_cast<SQLINTEGER>(d.native);
  return CopyOut(d.message, message, capacity, length) ? SQL_SUCCESS : SQL_SUCCESS_WITH_INFO;
}

SCRIPTED_EXPORT SQLRETURN SQL_API SQLGetDiagField(SQLSMALLINT type, SQLHANDLE handle, SQLSMALLINT number,
                                                  SQLSMALLINT field, SQLPOINTER out, SQLSMALLINT capacity,
                                                  SQLSMALLINT* length) {
  Trace(("SQLGetDiagField " + std::to_string(field)).c_str());
  const Handle* h = ToHandle(type, handle);
  if (h == nullptr) return SQL_NO_DATA;
  if (number == 0) return HeaderField(*h, field, out, capacity, length);
  if (number < 0) return SQL_ERROR;
  if (static_cast<std::size_t>(number) > h->diagnostics.size()) return SQL_NO_DATA;
  return RecordField(*h, h->diagnostics[static_cast<std::size_t>(number - 1)], field, out, capacity, length);
}
