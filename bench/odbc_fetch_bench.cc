// How fast the SQL runtime reads a large table through the embedded backend
// and through the ODBC backend (Debian's SQLite ODBC driver), both over the
// same SQLite file. The totals read must match each other and the totals the
// file was written with; at the default block size the ODBC backend must also
// reach the driver in blocks, not once a row.
//
//   sstrxk_odbc_fetch_bench [--rows N]     (default 1000000 rows)
//
// Exit code: 0 all agreed, 1 a disagreement or too many driver fetch calls,
// 2 a wrong command line or a setup failure.
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "base/fixed_text.h"
#include "db/odbc/odbc_backend.h"
#include "db/sql_runtime.h"
#include "odbc_test_config.h"

namespace fs = std::filesystem;

namespace {

constexpr long kDefaultRows = 1000000;
constexpr char kSchema[] = "BENCH";  // the embedded backend reads it from BENCH.db
constexpr char kQuery[] = "select id, name, amount, note from items";

// What a full read of the table adds up to. Amounts are multiples of 0.25
// well inside a double's exact range, so their sum does not depend on the
// order of the rows or on a text round trip in the driver.
struct Totals {
  long rows = 0;
  long long id_sum = 0;
  long notes = 0;  // non-NULL
  long long text_bytes = 0;
  double amount_sum = 0.0;
  bool operator==(const Totals&) const = default;
};

struct ItemRow {
  long id;
  std::string name;
  double amount;
  std::string note;  // empty: NULL
};

// Row i of the table: names and note lengths vary, every seventh note is NULL.
ItemRow MakeRow(long i) {
  ItemRow row{i, "item-" + std::to_string(i * 7919 % 1000003), (i * 37 % 10000) * 0.25 - 1000.0, ""};
  if (i % 7 != 0) row.note = std::string(static_cast<std::size_t>(1 + i % 40), static_cast<char>('a' + i % 26));
  return row;
}

void Add(Totals& totals, long id, const char* name, double amount, const char* note) {
  ++totals.rows;
  totals.id_sum += id;
  totals.amount_sum += amount;
  totals.text_bytes += static_cast<long long>(std::strlen(name));
  if (note != nullptr) {
    ++totals.notes;
    totals.text_bytes += static_cast<long long>(std::strlen(note));
  }
}

bool InsertRows(sqlite3* db, long rows, Totals& written) {
  sqlite3_stmt* insert = nullptr;
  if (sqlite3_prepare_v2(db, "insert into items values (?, ?, ?, ?)", -1, &insert, nullptr) != SQLITE_OK) return false;
  bool ok = true;
  for (long i = 1; ok && i <= rows; ++i) {
    ItemRow row = MakeRow(i);
    sqlite3_bind_int64(insert, 1, row.id);
    sqlite3_bind_text(insert, 2, row.name.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_double(insert, 3, row.amount);
    if (row.note.empty()) {
      sqlite3_bind_null(insert, 4);
    } else {
      sqlite3_bind_text(insert, 4, row.note.c_str(), -1, SQLITE_TRANSIENT);
    }
    ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
    Add(written, row.id, row.name.c_str(), row.amount, row.note.empty() ? nullptr : row.note.c_str());
  }
  sqlite3_finalize(insert);
  return ok;
}

// Writes the table in one transaction; a transaction per row would make the
// setup take longer than the reads it prepares.
bool CreateItemsFile(const fs::path& file, long rows, Totals& written) {
  sqlite3* db = nullptr;
  bool ok = sqlite3_open(file.string().c_str(), &db) == SQLITE_OK &&
            sqlite3_exec(db,
                         "begin; create table items (id integer, name varchar(20), amount real, "
                         "note varchar(40));",
                         nullptr, nullptr, nullptr) == SQLITE_OK &&
            InsertRows(db, rows, written) && sqlite3_exec(db, "commit;", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (!ok) std::fprintf(stderr, "cannot write %s: %s\n", file.string().c_str(), sqlite3_errmsg(db));
  sqlite3_close(db);
  return ok;
}

struct Reading {
  Totals totals;
  double seconds = 0.0;
  bool ok = false;
};

// Reads every row of the table on the current connection. A failure is
// reported here, while the driver's words are still the last message.
Reading ReadItems() {
  Reading reading;
  sql::Cursor cursor;
  std::int32_t id = 0;
  FixedText<21> name;
  double amount = 0.0;
  FixedText<41> note;
  std::int16_t note_indicator = 0;
  auto start = std::chrono::steady_clock::now();
  long status = sql::Open(cursor, kQuery);
  while (status == sql::kOk) {
    status = sql::Fetch(cursor,
                        {sql::Int32(id), sql::Text(name), sql::Double(amount), sql::Text(note, &note_indicator)});
    if (status != sql::kOk) break;
    Add(reading.totals, id, name.c_str(), amount, note_indicator == -1 ? nullptr : note.c_str());
  }
  reading.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  reading.ok = status == sql::kNoData;
  if (!reading.ok) std::fprintf(stderr, "read: status %ld: %s\n", status, std::string(sql::LastMessage()).c_str());
  sql::Close(cursor);
  return reading;
}

bool ConnectEmbedded(const fs::path& dir) {
  return sql::Connect("bench/bench@sqlite:" + dir.string()) == sql::kOk &&
         sql::Execute(std::string("ALTER SESSION SET CURRENT_SCHEMA=") + kSchema) == sql::kOk;
}

// Connects through the runtime with a connector of our own, as the contract
// tests do: the registered "odbc:" opener would not let us see the backend's
// fetch count.
bool ConnectOdbc(const fs::path& file, std::size_t block_rows, odbc::OdbcBackend*& backend) {
  const std::string connect = std::string("Driver={") + kSqliteDriverName + "};Database=" + file.string();
  sql::SetConnectorForTesting([&](const sql::ConnectRequest&, std::unique_ptr<sql::Backend>& out) {
    std::unique_ptr<odbc::OdbcBackend> odbc_backend;
    std::string message;
    long status = odbc::OdbcBackend::Connect(connect, block_rows, odbc_backend, message);
    if (status != sql::kOk) std::fprintf(stderr, "ODBC connect: %s\n", message.c_str());
    backend = odbc_backend.get();
    out = std::move(odbc_backend);
    return status;
  });
  long status = sql::Connect("bench/bench@odbc");
  sql::SetConnectorForTesting(nullptr);
  return status == sql::kOk;
}

void Report(const char* backend, const Reading& reading) {
  std::printf("%-9s %ld rows in %.3f s, %.0f rows/s\n", backend, reading.totals.rows, reading.seconds,
              reading.seconds > 0 ? reading.totals.rows / reading.seconds : 0.0);
}

void ReportTotals(const char* what, const Totals& t) {
  std::printf("%-9s rows %ld, id sum %lld, notes %ld, text bytes %lld, amount sum %.2f\n", what, t.rows, t.id_sum,
              t.notes, t.text_bytes, t.amount_sum);
}

// The row count of "--rows N", the default without arguments, 0 for a
// command line the program does not take.
long RowsFromArguments(int argc, char** argv) {
  if (argc == 1) return kDefaultRows;
  if (argc != 3 || std::strcmp(argv[1], "--rows") != 0) return 0;
  char* end = nullptr;
  long rows = std::strtol(argv[2], &end, 10);
  return *end == '\0' && rows > 0 ? rows : 0;
}

bool Matches(const char* backend, const Totals& read, const Totals& written) {
  if (read == written) return true;
  std::fprintf(stderr, "FAIL: the %s backend's totals differ from those written (see above)\n", backend);
  return false;
}

// Whether both backends read what was written and, at the default block
// size, whether the ODBC backend fetched in blocks.
bool Verify(const Totals& written, const Reading& embedded, const Reading& odbc_reading, long odbc_calls) {
  std::fflush(stdout);  // the report first, then what failed
  bool ok = Matches("embedded", embedded.totals, written);
  ok = Matches("ODBC", odbc_reading.totals, written) && ok;
  if (std::getenv("SSTRXK_FETCH_ROWS") == nullptr && odbc_calls > written.rows / 100) {
    std::fprintf(stderr, "FAIL: %ld driver fetch calls for %ld rows at the default block size (at most %ld)\n",
                 odbc_calls, written.rows, written.rows / 100);
    ok = false;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const long rows = RowsFromArguments(argc, argv);
  if (rows == 0) {
    std::fprintf(stderr, "usage: %s [--rows N]   (N a whole number above 0)\n", argv[0]);
    return 2;
  }
  if (*kSqliteOdbcDriverPath == '\0') {
    std::fprintf(stderr, "the SQLite ODBC driver (libsqliteodbc) is not installed\n");
    return 2;
  }
  // The driver registration's temporary directory holds the data file too,
  // so that both are removed together when the program ends.
  const fs::path& dir = OdbcTestConfigDirectory();
  const fs::path file = dir / (std::string(kSchema) + ".db");
  Totals written;
  if (!CreateItemsFile(file, rows, written)) return 2;

  if (!ConnectEmbedded(dir)) {
    std::fprintf(stderr, "embedded connect: %s\n", std::string(sql::LastMessage()).c_str());
    return 2;
  }
  const Reading embedded = ReadItems();

  const std::size_t block_rows = odbc::FetchRowsFromEnvironment();
  odbc::OdbcBackend* backend = nullptr;
  if (!ConnectOdbc(file, block_rows, backend)) return 2;
  const Reading odbc_reading = ReadItems();
  const long odbc_calls = backend->driver_fetch_calls();
  sql::Connect("");  // the backend is gone from here on

  if (!embedded.ok || !odbc_reading.ok) {
    std::fprintf(stderr, "FAIL: a read ended with an error (see above)\n");
    return 1;
  }
  Report("embedded", embedded);
  Report("odbc", odbc_reading);
  std::printf("%-9s %ld driver fetch calls, block of %zu rows\n", "", odbc_calls, block_rows);
  ReportTotals("written", written);
  ReportTotals("embedded", embedded.totals);
  ReportTotals("odbc", odbc_reading.totals);
  return Verify(written, embedded, odbc_reading, odbc_calls) ? 0 : 1;
}
