// The ODBC backend: a sql::Backend over one ODBC connection, the production
// path to Oracle (through Oracle's ODBC driver) and to any data source a
// site names.
//
// Statement texts reach the driver unchanged but for the bind variables,
// which become "?" markers (sql_text.h), and the INTO list of single-row
// reads, which is removed. Each text is prepared once per connection; the
// prepared statements are kept and reused by the next open of the same text.
//
// Rows come in blocks: the result columns are bound to arrays of
// `fetch_rows` rows and one SQLFetch fills a whole block, which Fetch then
// hands out a row at a time. Text columns get buffers from their described
// size; a longer value arrives cut, never overrunning the buffer. Numbers
// arrive as integers or doubles, so that the runtime writes them as Oracle
// does. A date column is refused (-932): the system reads dates through
// to_char only, and a guessed format would be a wrong value in a file.
#ifndef SSTRXK_DB_ODBC_ODBC_BACKEND_H_
#define SSTRXK_DB_ODBC_ODBC_BACKEND_H_

#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

#include <cstddef>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/sql_backend.h"
#include "db/sql_text.h"

namespace odbc {

// Rows per block when SSTRXK_FETCH_ROWS does not say otherwise.
constexpr std::size_t kDefaultFetchRows = 500;

// The block size: SSTRXK_FETCH_ROWS when it holds a whole number from 1 to
// 100000, else the default.
std::size_t FetchRowsFromEnvironment();

class OdbcBackend : public sql::Backend {
 public:
  OdbcBackend(const OdbcBackend&) = delete;
  OdbcBackend& operator=(const OdbcBackend&) = delete;
  ~OdbcBackend() override;

  // Connects with `connect_string`: 0 with `backend` set, or the status of
  // the failure with the driver's words in `message`.
  static long Connect(const std::string& connect_string, std::size_t fetch_rows,
                      std::unique_ptr<OdbcBackend>& backend, std::string& message);

  long Execute(std::string_view statement) override;
  long Open(sql::CursorId id, std::string_view statement, std::span<const sql::Value> binds) override;
  long Fetch(sql::CursorId id, std::vector<sql::Value>& row) override;
  long Close(sql::CursorId id) override;
  long SelectOne(std::string_view statement, std::span<const sql::Value> binds,
                 std::vector<sql::Value>& row) override;
  std::string_view Message() const override { return message_; }

  // For tests and the benchmark: SQLFetch calls made, statements prepared.
  long driver_fetch_calls() const { return driver_fetch_calls_; }
  long prepare_count() const { return prepare_count_; }

 private:
  // One result column bound to an array of rows.
  struct Column {
    SQLSMALLINT c_type = SQL_C_CHAR;
    SQLLEN width = 0;  // bytes per row
    std::vector<char> data;
    std::vector<SQLLEN> lengths;
  };

  // One bound input value; kept until the statement is executed again.
  struct Parameter {
    std::string text;
    SQLINTEGER integer = 0;
    double real = 0.0;
    SQLLEN length = 0;
  };

  // A prepared statement with its bound columns.
  struct Prepared {
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    std::size_t block_rows = 1;
    bool described = false;
    std::vector<Column> columns;
    std::vector<Parameter> parameters;
    SQLULEN rows_fetched = 0;
  };

  // One statement text of the program: its driver form and the prepared
  // statements of it that no cursor uses at the moment.
  struct StatementText {
    sql::PositionalText shape;
    bool single_row = false;
    std::vector<std::unique_ptr<Prepared>> idle;
  };

  struct CursorState {
    StatementText* text = nullptr;
    std::unique_ptr<Prepared> prepared;
    SQLULEN next = 0;        // the next row of the block to hand out
    bool last_block = false;  // the block in hand ends the result
    bool exhausted = false;   // reported 1403 or an error
  };

  OdbcBackend(SQLHENV env, SQLHDBC dbc, std::size_t fetch_rows);

  StatementText& Lookup(std::string_view statement, bool single_row);
  long Take(StatementText& text, std::unique_ptr<Prepared>& prepared);
  void Release(StatementText& text, std::unique_ptr<Prepared> prepared);
  long Run(Prepared& p, const StatementText& text, std::span<const sql::Value> binds);
  long BindParameters(Prepared& p, const StatementText& text, std::span<const sql::Value> binds);
  long Describe(Prepared& p);
  long FetchBlock(Prepared& p, bool& last_block);
  void RowAt(const Prepared& p, SQLULEN index, std::vector<sql::Value>& row) const;
  long Failure(SQLSMALLINT handle_type, SQLHANDLE handle);
  void CloseCursor(CursorState& cursor);

  SQLHENV env_;
  SQLHDBC dbc_;
  std::size_t fetch_rows_;
  std::unordered_map<std::string, std::unique_ptr<StatementText>> queries_;
  std::unordered_map<std::string, std::unique_ptr<StatementText>> single_rows_;
  std::map<sql::CursorId, CursorState> cursors_;
  std::string message_;
  long driver_fetch_calls_ = 0;
  long prepare_count_ = 0;
};

// The driver's words for the first diagnostic record of `handle`, with its
// SQLSTATE and native number.
struct Diagnostic {
  std::string sqlstate;
  long native = 0;
  std::string text;
};
Diagnostic FirstDiagnostic(SQLSMALLINT handle_type, SQLHANDLE handle);

// The names of the ODBC drivers installed on this machine.
std::vector<std::string> InstalledDrivers();

}  // namespace odbc

#endif  // SSTRXK_DB_ODBC_ODBC_BACKEND_H_
