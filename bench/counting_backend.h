// The export benchmark's counting decorator: a sql::Backend that hands every
// call unchanged to the backend it wraps and counts the calls that cross the
// seam, so that the benchmark can tell how many round trips an export makes
// per line it writes. Only the benchmark's counting program uses it; the
// production program has no such layer.
//
// What counts, per call made, whatever status it returns:
//   commands  Execute: a statement without rows, in the exports the
//             ALTER SESSION SET CURRENT_SCHEMA of each schema switch;
//   opens     Open: a cursor's query prepared and started with its binds.
//             The seam has no prepare of its own: a backend prepares inside
//             Open and keeps the prepared texts for the next open of the
//             same text, which the seam does not show, so prepares are not
//             counted apart from opens;
//   lookups   SelectOne: a single-row SELECT ... INTO, run and read at once;
//   fetches   Fetch: one row asked for, the call that finds the end (1403)
//             included. The embedded backend steps SQLite for each call; the
//             ODBC backend serves most of them from its fetch block, so over
//             ODBC they are an upper bound of the driver's round trips;
//   describes Describe: a statement prepared without running (the site
//             check; an export never describes).
// Close is forwarded but not counted: it runs nothing. Executions are
// commands, opens and lookups: each runs a statement on the database. A call
// the runtime refuses before the seam (no connection, a run asked to stop)
// reaches no backend and is not counted.
#ifndef SSTRXK_BENCH_COUNTING_BACKEND_H_
#define SSTRXK_BENCH_COUNTING_BACKEND_H_

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "db/sql_backend.h"

namespace bench {

// The calls counted over every connection of a run (a reconnect adds to
// them).
struct BackendCounts {
  std::uint64_t commands = 0;
  std::uint64_t opens = 0;
  std::uint64_t lookups = 0;
  std::uint64_t fetches = 0;
  std::uint64_t describes = 0;

  std::uint64_t Executions() const { return commands + opens + lookups; }
};

class CountingBackend : public sql::Backend {
 public:
  CountingBackend(std::unique_ptr<sql::Backend> inner, BackendCounts& counts)
      : inner_(std::move(inner)), counts_(counts) {}

  long Execute(std::string_view statement) override;
  long Open(sql::CursorId cursor, std::string_view statement, std::span<const sql::Value> binds) override;
  long Fetch(sql::CursorId cursor, std::vector<sql::Value>& row) override;
  long Close(sql::CursorId cursor) override;
  long SelectOne(std::string_view statement, std::span<const sql::Value> binds,
                 std::vector<sql::Value>& row) override;
  long Describe(std::string_view statement, bool single_row,
                std::vector<sql::ColumnDescription>& columns) override;
  std::string Dbms() const override;
  std::string_view Message() const override;
  std::string Description() const override;
  std::string_view ConnectWarning() const override;

 private:
  std::unique_ptr<sql::Backend> inner_;
  BackendCounts& counts_;
};

}  // namespace bench

#endif  // SSTRXK_BENCH_COUNTING_BACKEND_H_
