// Statement attributes of the scripted driver: the block size and the
// arrays of a block fetch, and the attributes the program sets for the
// record (query time-out and the like). Every SQLSetStmtAttr is recorded.
#include <string>

#include "driver_handles.h"

namespace scripted {
namespace {

bool IsPointerAttribute(SQLINTEGER attribute) {
  switch (attribute) {
    case SQL_ATTR_ROWS_FETCHED_PTR:
    case SQL_ATTR_ROW_STATUS_PTR:
    case SQL_ATTR_ROW_BIND_OFFSET_PTR:
    case SQL_ATTR_ROW_OPERATION_PTR:
    case SQL_ATTR_PARAM_BIND_OFFSET_PTR:
    case SQL_ATTR_PARAM_OPERATION_PTR:
    case SQL_ATTR_PARAM_STATUS_PTR:
    case SQL_ATTR_PARAMS_PROCESSED_PTR:
    case SQL_ATTR_FETCH_BOOKMARK_PTR:
      return true;
    default:
      return false;
  }
}

SQLRETURN SetPointer(Stmt& s, SQLINTEGER attribute, SQLPOINTER value) {
  if (attribute == SQL_ATTR_ROWS_FETCHED_PTR) {
    s.rows_fetched = static_cast<SQLULEN*>(value);
  } else if (attribute == SQL_ATTR_ROW_STATUS_PTR) {
    s.row_status = static_cast<SQLUSMALLINT*>(value);
  } else if (value != nullptr && attribute != SQL_ATTR_PARAMS_PROCESSED_PTR &&
             attribute != SQL_ATTR_PARAM_STATUS_PTR) {
    return Fail(s, "HYC00", "Optional feature not implemented (offsets, operations, bookmarks).");
  }
  return SQL_SUCCESS;
}

SQLRETURN SetNumber(Stmt& s, SQLINTEGER attribute, SQLULEN value) {
  if (attribute == SQL_ATTR_ROW_ARRAY_SIZE) {
    if (value == 0) return Fail(s, "HY024", "Invalid attribute value.");
    s.array_size = value;
  } else if (attribute == SQL_ATTR_ROW_BIND_TYPE && value != SQL_BIND_BY_COLUMN) {
    return Fail(s, "HYC00", "Optional feature not implemented (row-wise binding).");
  } else if (attribute == SQL_ATTR_PARAMSET_SIZE && value != 1) {
    return Fail(s, "HYC00", "Optional feature not implemented (arrays of parameters).");
  }
  s.attributes[attribute] = value;
  return SQL_SUCCESS;
}

SQLULEN StatementAttribute(const Stmt& s, SQLINTEGER attribute) {
  auto found = s.attributes.find(attribute);
  if (found != s.attributes.end()) return found->second;
  switch (attribute) {
    case SQL_ATTR_CONCURRENCY:
      return SQL_CONCUR_READ_ONLY;
    case SQL_ATTR_ROW_NUMBER:
      return static_cast<SQLULEN>(s.rows_delivered);
    case SQL_ATTR_PARAMSET_SIZE:
      return 1;
    default:
      return 0;  // SQL_CURSOR_FORWARD_ONLY, no timeouts, no limits
  }
}

}  // namespace
}  // namespace scripted

using namespace scripted;

SCRIPTED_EXPORT SQLRETURN SQL_API SQLSetStmtAttr(SQLHSTMT handle, SQLINTEGER attribute, SQLPOINTER value,
                                                 SQLINTEGER) {
  auto& s = *static_cast<Stmt*>(handle);
  Begin(s, ("SQLSetStmtAttr " + std::to_string(attribute)).c_str());
  if (IsPointerAttribute(attribute)) {
    Record(*s.dbc, "stmtattr " + std::to_string(attribute) + (value != nullptr ? " ptr" : " null"));
    return SetPointer(s, attribute, value);
  }
  const auto number = reinterpret_cast<SQLULEN>(value);
  Record(*s.dbc, "stmtattr " + std::to_string(attribute) + " " + std::to_string(number));
  return SetNumber(s, attribute, number);
}

SCRIPTED_EXPORT SQLRETURN SQL_API SQLGetStmtAttr(SQLHSTMT handle, SQLINTEGER attribute, SQLPOINTER value,
                                                 SQLINTEGER, SQLINTEGER* length) {
  auto& s = *static_cast<Stmt*>(handle);
  Begin(s, ("SQLGetStmtAttr " + std::to_string(attribute)).c_str());
  if (value == nullptr) return SQL_SUCCESS;
  if (attribute >= SQL_ATTR_APP_ROW_DESC && attribute <= SQL_ATTR_IMP_PARAM_DESC) {
    *static_cast<SQLPOINTER*>(value) = &s.descriptors[attribute - SQL_ATTR_APP_ROW_DESC];
  } else if (attribute == SQL_ATTR_ROWS_FETCHED_PTR) {
    *static_cast<SQLPOINTER*>(value) = s.rows_fetched;
  } else if (attribute == SQL_ATTR_ROW_STATUS_PTR) {
    *static_cast<SQLPOINTER*>(value) = s.row_status;
  } else if (attribute == SQL_ATTR_ROW_ARRAY_SIZE) {
    *static_cast<SQLULEN*>(value) = s.array_size;
  } else {
    *static_cast<SQLULEN*>(value) = StatementAttribute(s, attribute);
  }
  if (length != nullptr) *length = sizeof(SQLULEN);
  return SQL_SUCCESS;
}
