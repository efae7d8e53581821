// One schema file of the generated database: its tables created from the
// sample DDL, then filled through one prepared insert per table inside a
// single transaction, which is what makes millions of rows take seconds.
// The first failure is kept and reported by Finish; inserts after it do
// nothing, so the writers need not check every row.
#ifndef SSTRXK_BENCH_BENCHGEN_SCHEMA_FILE_H_
#define SSTRXK_BENCH_BENCHGEN_SCHEMA_FILE_H_

#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// A NULL column value.
struct Null {};
inline constexpr Null kNull{};

class SchemaFile {
 public:
  SchemaFile() = default;
  SchemaFile(const SchemaFile&) = delete;
  SchemaFile& operator=(const SchemaFile&) = delete;
  ~SchemaFile();

  // Replaces `path` by a file with the tables of `ddl`, opens it and begins
  // the transaction. False with `error` set.
  bool Create(const std::filesystem::path& path, std::string_view ddl, std::string* error);

  // Inserts one row into `table`; the values in column order.
  template <typename... Values>
  void Insert(const char* table, const Values&... values) {
    sqlite3_stmt* stmt = Prepared(table);
    if (stmt == nullptr) return;
    int column = 0;
    (Bind(stmt, ++column, values), ...);
    Step(table, stmt);
  }

  // Runs statements without rows (the indexes, say) inside the transaction.
  void Execute(const char* sql);

  // Commits and closes. False with `error` when any step failed.
  bool Finish(std::string* error);

  // Rows inserted per table.
  const std::map<std::string, std::int64_t>& counts() const { return counts_; }

 private:
  sqlite3_stmt* Prepared(const char* table);
  void Step(const char* table, sqlite3_stmt* stmt);
  void Fail(const std::string& what);

  static void Bind(sqlite3_stmt* s, int i, Null) { sqlite3_bind_null(s, i); }
  static void Bind(sqlite3_stmt* s, int i, int v) { sqlite3_bind_int64(s, i, v); }
  static void Bind(sqlite3_stmt* s, int i, double v) { sqlite3_bind_double(s, i, v); }
  static void Bind(sqlite3_stmt* s, int i, const char* v) { sqlite3_bind_text(s, i, v, -1, SQLITE_TRANSIENT); }
  static void Bind(sqlite3_stmt* s, int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
  }
  template <typename T>
  static void Bind(sqlite3_stmt* s, int i, const std::optional<T>& v) {
    if (v) {
      Bind(s, i, *v);
    } else {
      sqlite3_bind_null(s, i);
    }
  }

  sqlite3* db_ = nullptr;
  std::filesystem::path path_;
  std::string error_;
  std::map<std::string, sqlite3_stmt*, std::less<>> inserts_;
  std::map<std::string, std::int64_t> counts_;
};

#endif  // SSTRXK_BENCH_BENCHGEN_SCHEMA_FILE_H_
