// The ODBC backend (see odbc_backend.h).
#include "db/odbc/odbc_backend.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

#include "base/wipe.h"
#include "db/odbc/odbc_status.h"

namespace odbc {
namespace {

// A text column's buffer holds at most this many bytes (Oracle's VARCHAR2
// limit); a block is made smaller when its row arrays would pass kBlockBytes,
// so that wide rows do not make memory grow with the block size.
constexpr SQLULEN kMaxTextBytes = 4000;
constexpr std::size_t kBlockBytes = 4u << 20;
constexpr std::size_t kMaxFetchRows = 100000;

bool Succeeded(SQLRETURN rc) { return rc == SQL_SUCCESS || rc == SQL_SUCCESS_WITH_INFO; }

SQLCHAR* Chars(const std::string& text) {
  return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str()));
}

bool IsDateType(SQLSMALLINT type) {
  switch (type) {
    case SQL_DATE:
    case SQL_TIME:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
      return true;
    default:
      return false;
  }
}

bool IsBinaryType(SQLSMALLINT type) {
  return type == SQL_BINARY || type == SQL_VARBINARY || type == SQL_LONGVARBINARY;
}

bool IsIntegerType(SQLSMALLINT type) {
  return type == SQL_TINYINT || type == SQL_SMALLINT || type == SQL_INTEGER || type == SQL_BIGINT ||
         type == SQL_BIT;
}

bool IsNumberType(SQLSMALLINT type) {
  return type == SQL_DECIMAL || type == SQL_NUMERIC || type == SQL_FLOAT || type == SQL_REAL ||
         type == SQL_DOUBLE;
}

}  // namespace

std::size_t FetchRowsFromEnvironment() {
  const char* text = std::getenv("SSTRXK_FETCH_ROWS");
  if (text == nullptr || *text == '\0') return kDefaultFetchRows;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 1 || static_cast<std::size_t>(value) > kMaxFetchRows) return kDefaultFetchRows;
  return static_cast<std::size_t>(value);
}

Diagnostic FirstDiagnostic(SQLSMALLINT handle_type, SQLHANDLE handle) {
  Diagnostic d;
  SQLCHAR state[6] = {0};
  SQLINTEGER native = 0;
  SQLCHAR text[1024] = {0};
  SQLSMALLINT length = 0;
  SQLRETURN rc = SQLGetDiagRec(handle_type, handle, 1, state, &native, text, sizeof text, &length);
  if (!Succeeded(rc)) {
    d.text = "the driver gave no diagnostic";
    return d;
  }
  d.sqlstate = reinterpret_cast<char*>(state);
  d.native = native;
  d.text = reinterpret_cast<char*>(text);
  while (!d.text.empty() && (d.text.back() == '\n' || d.text.back() == '\r')) d.text.pop_back();
  return d;
}

OdbcBackend::OdbcBackend(SQLHENV env, SQLHDBC dbc, std::size_t fetch_rows)
    : env_(env), dbc_(dbc), fetch_rows_(std::clamp<std::size_t>(fetch_rows, 1, kMaxFetchRows)) {}

OdbcBackend::~OdbcBackend() {
  auto free_all = [](auto& texts) {
    for (auto& [sql_text, text] : texts) {
      for (auto& p : text->idle) SQLFreeHandle(SQL_HANDLE_STMT, p->stmt);
    }
  };
  for (auto& [id, cursor] : cursors_) {
    if (cursor.prepared) SQLFreeHandle(SQL_HANDLE_STMT, cursor.prepared->stmt);
  }
  free_all(queries_);
  free_all(single_rows_);
  SQLDisconnect(dbc_);
  SQLFreeHandle(SQL_HANDLE_DBC, dbc_);
  SQLFreeHandle(SQL_HANDLE_ENV, env_);
}

long OdbcBackend::Connect(const std::string& connect_string, std::size_t fetch_rows,
                          std::unique_ptr<OdbcBackend>& backend, std::string& message) {
  SQLHENV env = SQL_NULL_HENV;
  if (!Succeeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) {
    message = "no ODBC driver manager environment";
    return sql::kDatabaseNotFound;
  }
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLHDBC dbc = SQL_NULL_HDBC;
  if (!Succeeded(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
    Diagnostic d = FirstDiagnostic(SQL_HANDLE_ENV, env);
    message = d.text;
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return ErrorStatus(d.sqlstate, d.native);
  }
  SQLCHAR out[1024];
  SQLSMALLINT out_length = 0;
  SQLRETURN rc = SQLDriverConnect(dbc, nullptr, Chars(connect_string), SQL_NTS, out, sizeof out, &out_length,
                                  SQL_DRIVER_NOPROMPT);
  WipeBytes(out, sizeof out);  // the completed connection string, password included
  if (!Succeeded(rc)) {
    Diagnostic d = FirstDiagnostic(SQL_HANDLE_DBC, dbc);
    message = d.text + " (SQLSTATE " + d.sqlstate + ")";
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);
    return ErrorStatus(d.sqlstate, d.native);
  }
  backend.reset(new OdbcBackend(env, dbc, fetch_rows));
  return sql::kOk;
}

long OdbcBackend::Failure(SQLSMALLINT handle_type, SQLHANDLE handle) {
  Diagnostic d = FirstDiagnostic(handle_type, handle);
  message_ = d.text + " (SQLSTATE " + d.sqlstate + ")";
  return ErrorStatus(d.sqlstate, d.native);
}

long OdbcBackend::Execute(std::string_view statement) {
  SQLHSTMT stmt = SQL_NULL_HSTMT;
  if (!Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &stmt))) return Failure(SQL_HANDLE_DBC, dbc_);
  const std::string text(statement);
  SQLRETURN rc = SQLExecDirect(stmt, Chars(text), SQL_NTS);
  long status = Succeeded(rc) || rc == SQL_NO_DATA ? sql::kOk : Failure(SQL_HANDLE_STMT, stmt);
  SQLFreeHandle(SQL_HANDLE_STMT, stmt);
  return status;
}

OdbcBackend::StatementText& OdbcBackend::Lookup(std::string_view statement, bool single_row) {
  auto& texts = single_row ? single_rows_ : queries_;
  const std::string key(statement);
  auto found = texts.find(key);
  if (found != texts.end()) return *found->second;
  auto text = std::make_unique<StatementText>();
  text->shape = sql::ToPositional(single_row ? sql::RemoveIntoClause(statement) : key);
  text->single_row = single_row;
  return *texts.emplace(key, std::move(text)).first->second;
}

long OdbcBackend::Take(StatementText& text, std::unique_ptr<Prepared>& prepared) {
  if (!text.idle.empty()) {
    prepared = std::move(text.idle.back());
    text.idle.pop_back();
    return sql::kOk;
  }
  auto p = std::make_unique<Prepared>();
  if (!Succeeded(SQLAllocHandle(SQL_HANDLE_STMT, dbc_, &p->stmt))) return Failure(SQL_HANDLE_DBC, dbc_);
  // A single-row read needs two rows at most: the second tells -2112.
  p->block_rows = text.single_row ? 2 : fetch_rows_;
  SQLRETURN rc = SQLPrepare(p->stmt, Chars(text.shape.text), SQL_NTS);
  if (!Succeeded(rc)) {
    long status = Failure(SQL_HANDLE_STMT, p->stmt);
    SQLFreeHandle(SQL_HANDLE_STMT, p->stmt);
    return status;
  }
  ++prepare_count_;
  prepared = std::move(p);
  return sql::kOk;
}

void OdbcBackend::Release(StatementText& text, std::unique_ptr<Prepared> prepared) {
  SQLFreeStmt(prepared->stmt, SQL_CLOSE);
  text.idle.push_back(std::move(prepared));
}

// Binds the values by marker: the k-th "?" takes the value of its name.
long OdbcBackend::BindParameters(Prepared& p, const StatementText& text, std::span<const sql::Value> binds) {
  if (binds.size() < text.shape.names) return sql::kNotAllVariablesBound;
  if (binds.size() > text.shape.names) return sql::kBindVariableDoesNotExist;
  p.parameters.assign(text.shape.slots.size(), Parameter());
  for (std::size_t k = 0; k < text.shape.slots.size(); ++k) {
    const sql::Value& v = binds[text.shape.slots[k]];
    Parameter& param = p.parameters[k];
    const auto number = static_cast<SQLUSMALLINT>(k + 1);
    SQLRETURN rc = SQL_SUCCESS;
    switch (v.type) {
      case sql::Value::Type::kInt:
        if (v.i >= std::numeric_limits<SQLINTEGER>::min() && v.i <= std::numeric_limits<SQLINTEGER>::max()) {
          param.integer = static_cast<SQLINTEGER>(v.i);
          rc = SQLBindParameter(p.stmt, number, SQL_PARAM_INPUT, SQL_C_SLONG, SQL_INTEGER, 0, 0, &param.integer, 0,
                                nullptr);
          break;
        }
        param.real = static_cast<double>(v.i);
        rc = SQLBindParameter(p.stmt, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &param.real, 0,
                              nullptr);
        break;
      case sql::Value::Type::kReal:
        param.real = v.r;
        rc = SQLBindParameter(p.stmt, number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &param.real, 0,
                              nullptr);
        break;
      case sql::Value::Type::kText:
      case sql::Value::Type::kNull: {
        // Texts go as CHAR, as the program's character arrays did: Oracle
        // then compares them with CHAR columns blank-padded.
        param.text = v.text;
        param.length = v.is_null() ? SQL_NULL_DATA : static_cast<SQLLEN>(param.text.size());
        const SQLULEN size = std::max<SQLULEN>(param.text.size(), 1);
        rc = SQLBindParameter(p.stmt, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_CHAR, size, 0, Chars(param.text),
                              static_cast<SQLLEN>(param.text.size() + 1), &param.length);
        break;
      }
    }
    if (!Succeeded(rc)) return Failure(SQL_HANDLE_STMT, p.stmt);
  }
  return sql::kOk;
}

// Binds the result columns to row arrays, once per prepared statement.
long OdbcBackend::Describe(Prepared& p) {
  if (p.described) return sql::kOk;
  SQLSMALLINT count = 0;
  if (!Succeeded(SQLNumResultCols(p.stmt, &count))) return Failure(SQL_HANDLE_STMT, p.stmt);
  p.columns.assign(static_cast<std::size_t>(count), Column());
  std::size_t row_bytes = 0;
  for (SQLSMALLINT i = 0; i < count; ++i) {
    SQLCHAR name[128] = {0};
    SQLSMALLINT name_length = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    SQLRETURN rc = SQLDescribeCol(p.stmt, static_cast<SQLUSMALLINT>(i + 1), name, sizeof name, &name_length, &type,
                                  &size, &digits, &nullable);
    if (!Succeeded(rc)) return Failure(SQL_HANDLE_STMT, p.stmt);
    Column& c = p.columns[static_cast<std::size_t>(i)];
    if (IsDateType(type) || IsBinaryType(type)) {
      message_ = "column " + std::to_string(i + 1) + " (" + reinterpret_cast<char*>(name) +
                 ") is a date or binary value; the system reads dates only through to_char";
      return kInconsistentDatatypes;
    }
    if (IsIntegerType(type)) {
      c.c_type = SQL_C_SBIGINT;
      c.width = sizeof(std::int64_t);
    } else if (IsNumberType(type)) {
      c.c_type = SQL_C_DOUBLE;
      c.width = sizeof(double);
    } else {
      c.c_type = SQL_C_CHAR;
      SQLULEN bytes = size == 0 || size > kMaxTextBytes ? kMaxTextBytes : size;
      c.width = static_cast<SQLLEN>(bytes + 1);
    }
    row_bytes += static_cast<std::size_t>(c.width) + sizeof(SQLLEN);
  }
  if (row_bytes > 0) p.block_rows = std::max<std::size_t>(1, std::min(p.block_rows, kBlockBytes / row_bytes));
  if (!Succeeded(SQLSetStmtAttr(p.stmt, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0)) ||
      !Succeeded(SQLSetStmtAttr(p.stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(p.block_rows), 0)) ||
      !Succeeded(SQLSetStmtAttr(p.stmt, SQL_ATTR_ROWS_FETCHED_PTR, &p.rows_fetched, 0))) {
    return Failure(SQL_HANDLE_STMT, p.stmt);
  }
  for (std::size_t i = 0; i < p.columns.size(); ++i) {
    Column& c = p.columns[i];
    c.data.assign(static_cast<std::size_t>(c.width) * p.block_rows, 0);
    c.lengths.assign(p.block_rows, 0);
    SQLRETURN rc = SQLBindCol(p.stmt, static_cast<SQLUSMALLINT>(i + 1), c.c_type, c.data.data(), c.width,
                              c.lengths.data());
    if (!Succeeded(rc)) return Failure(SQL_HANDLE_STMT, p.stmt);
  }
  p.described = true;
  return sql::kOk;
}

long OdbcBackend::Run(Prepared& p, const StatementText& text, std::span<const sql::Value> binds) {
  long status = BindParameters(p, text, binds);
  if (status != sql::kOk) return status;
  SQLRETURN rc = SQLExecute(p.stmt);
  if (!Succeeded(rc) && rc != SQL_NO_DATA) return Failure(SQL_HANDLE_STMT, p.stmt);
  return Describe(p);
}

// One SQLFetch: 0 with a block in p.rows_fetched, 1403 at the end, or the
// error. A block smaller than the array is the last one.
long OdbcBackend::FetchBlock(Prepared& p, bool& last_block) {
  ++driver_fetch_calls_;
  p.rows_fetched = 0;
  SQLRETURN rc = SQLFetch(p.stmt);
  if (rc == SQL_NO_DATA) return sql::kNoData;
  if (!Succeeded(rc)) return Failure(SQL_HANDLE_STMT, p.stmt);
  if (p.rows_fetched == 0) return sql::kNoData;
  last_block = p.rows_fetched < p.block_rows;
  return sql::kOk;
}

void OdbcBackend::RowAt(const Prepared& p, SQLULEN index, std::vector<sql::Value>& row) const {
  row.resize(p.columns.size());
  for (std::size_t i = 0; i < p.columns.size(); ++i) {
    const Column& c = p.columns[i];
    const SQLLEN length = c.lengths[index];
    const char* data = c.data.data() + static_cast<std::size_t>(c.width) * index;
    sql::Value& v = row[i];
    if (length == SQL_NULL_DATA) {
      v = sql::Value::Null();
    } else if (c.c_type == SQL_C_SBIGINT) {
      std::int64_t x = 0;
      std::memcpy(&x, data, sizeof x);
      v = sql::Value::Int(x);
    } else if (c.c_type == SQL_C_DOUBLE) {
      double x = 0;
      std::memcpy(&x, data, sizeof x);
      v = sql::Value::Real(x);
    } else {
      // The driver cut a longer value to the buffer; the length may still
      // tell the whole value, or SQL_NO_TOTAL.
      SQLLEN n = length < 0 || length >= c.width ? c.width - 1 : length;
      v.type = sql::Value::Type::kText;
      v.text.assign(data, static_cast<std::size_t>(n));
    }
  }
}

void OdbcBackend::CloseCursor(CursorState& cursor) {
  if (cursor.prepared) Release(*cursor.text, std::move(cursor.prepared));
  cursor.exhausted = true;
}

long OdbcBackend::Open(sql::CursorId id, std::string_view statement, std::span<const sql::Value> binds) {
  CursorState& cursor = cursors_[id];
  CloseCursor(cursor);
  StatementText& text = Lookup(statement, false);
  std::unique_ptr<Prepared> prepared;
  long status = Take(text, prepared);
  if (status != sql::kOk) return status;
  status = Run(*prepared, text, binds);
  if (status != sql::kOk) {
    Release(text, std::move(prepared));
    return status;
  }
  cursor.text = &text;
  cursor.prepared = std::move(prepared);
  cursor.prepared->rows_fetched = 0;
  cursor.next = 0;
  cursor.last_block = false;
  cursor.exhausted = false;
  return sql::kOk;
}

long OdbcBackend::Fetch(sql::CursorId id, std::vector<sql::Value>& row) {
  auto found = cursors_.find(id);
  if (found == cursors_.end() || found->second.exhausted || !found->second.prepared) {
    return sql::kFetchOutOfSequence;
  }
  CursorState& cursor = found->second;
  Prepared& p = *cursor.prepared;
  if (cursor.next >= p.rows_fetched) {
    long status = cursor.last_block ? sql::kNoData : FetchBlock(p, cursor.last_block);
    if (status != sql::kOk) {
      cursor.exhausted = true;
      return status;
    }
    cursor.next = 0;
  }
  RowAt(p, cursor.next++, row);
  return sql::kOk;
}

long OdbcBackend::Close(sql::CursorId id) {
  auto found = cursors_.find(id);
  if (found != cursors_.end()) CloseCursor(found->second);
  return sql::kOk;
}

long OdbcBackend::SelectOne(std::string_view statement, std::span<const sql::Value> binds,
                            std::vector<sql::Value>& row) {
  StatementText& text = Lookup(statement, true);
  std::unique_ptr<Prepared> prepared;
  long status = Take(text, prepared);
  if (status != sql::kOk) return status;
  status = Run(*prepared, text, binds);
  bool last_block = false;
  if (status == sql::kOk) status = FetchBlock(*prepared, last_block);
  if (status == sql::kOk && prepared->rows_fetched > 1) status = sql::kTooManyRows;
  if (status == sql::kOk && !last_block) {
    // A block of one row says nothing of a second.
    std::vector<sql::Value> first;
    RowAt(*prepared, 0, first);
    long next = FetchBlock(*prepared, last_block);
    status = next == sql::kNoData ? sql::kOk : next == sql::kOk ? sql::kTooManyRows : next;
    if (status == sql::kOk) row = std::move(first);
    Release(text, std::move(prepared));
    return status;
  }
  if (status == sql::kOk) RowAt(*prepared, 0, row);
  Release(text, std::move(prepared));
  return status;
}

}  // namespace odbc
