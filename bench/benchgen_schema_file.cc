// One schema file of the generated database (see benchgen_schema_file.h).
#include "benchgen_schema_file.h"

#include <system_error>

#include "sql_script.h"

// Every cached insert is finalized before the connection is closed. After Finish has run,
// `inserts_` is empty and `db_` is null, so the close here does nothing more.
SchemaFile::~SchemaFile() {
  for (auto& [name, stmt] : inserts_) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

bool SchemaFile::Create(const std::filesystem::path& path, std::string_view ddl, std::string* error) {
  path_ = path;
  std::error_code ec;
  // The old file is removed first so that the new tables never meet earlier contents. A path that
  // does not exist is not an error for `remove` and leaves `ec` clear.
  std::filesystem::remove(path, ec);
  if (ec || !RunSqlScript(path, ddl, error)) {
    // Only the removal's error is written here; when `RunSqlScript` fails, `error` keeps what that
    // call put into it.
    if (ec && error != nullptr) *error = path.string() + ": " + ec.message();
    return false;
  }
  // The file is opened without SQLITE_OPEN_CREATE, so it must already exist after the script has
  // run, or the open fails.
  if (sqlite3_open_v2(path.string().c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    if (error != nullptr) *error = path.string() + ": " + sqlite3_errmsg(db_);
    return false;
  }
  // The file is written again from the seed whenever in doubt: no journal,
  // no waiting for the disk.
  Execute("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; PRAGMA cache_size=-65536; BEGIN");
  // `Execute` keeps its failure in `error_` instead of returning it, so the result is read from
  // there. The BEGIN it ran is the transaction that Finish's COMMIT ends.
  if (!error_.empty() && error != nullptr) *error = error_;
  return error_.empty();
}

void SchemaFile::Execute(const char* sql) {
  // Once a failure is kept, each later statement is skipped, so the reported error is always the
  // first one.
  if (!error_.empty()) return;
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    // `sqlite3_exec` may leave `message` null on failure, hence the fallback text.
    Fail(std::string(message != nullptr ? message : "failed") + " in: " + sql);
  }
  sqlite3_free(message);
}

bool SchemaFile::Finish(std::string* error) {
  // Through `Execute`, the COMMIT runs only when no failure has been kept before it.
  Execute("COMMIT");
  // Statements are finalized before the close, because `sqlite3_close` refuses with SQLITE_BUSY
  // while prepared statements remain.
  for (auto& [name, stmt] : inserts_) sqlite3_finalize(stmt);
  inserts_.clear();
  // A failed close is recorded only when nothing failed earlier, so it cannot hide an earlier
  // cause.
  if (sqlite3_close(db_) != SQLITE_OK && error_.empty()) Fail("cannot be closed");
  // Nulled so that the destructor's close is a no-op.
  db_ = nullptr;
  if (!error_.empty() && error != nullptr) *error = error_;
  return error_.empty();
}

// The insert of `table`, prepared at its first use with one parameter per
// column of the table.
sqlite3_stmt* SchemaFile::Prepared(const char* table) {
  // After a failure this returns null, and Insert then returns before binding anything.
  if (!error_.empty()) return nullptr;
  // The map's `std::less<>` lets the lookup take a `string_view`, so no `std::string` is built for
  // each row.
  auto it = inserts_.find(std::string_view(table));
  if (it != inserts_.end()) return it->second;
  // The SELECT is only prepared, never stepped; it serves to learn the table's column count.
  sqlite3_stmt* probe = nullptr;
  std::string select = std::string("SELECT * FROM ") + table;
  if (sqlite3_prepare_v2(db_, select.c_str(), -1, &probe, nullptr) != SQLITE_OK) {
    Fail(std::string(sqlite3_errmsg(db_)) + " in: " + select);
    return nullptr;
  }
  std::string insert = std::string("INSERT INTO ") + table + " VALUES (?";
  // The first placeholder is already written, so the loop starts at 1. For three columns: "INSERT
  // INTO T VALUES (?,?,?)".
  for (int i = 1; i < sqlite3_column_count(probe); ++i) insert += ",?";
  insert += ")";
  sqlite3_finalize(probe);
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db_, insert.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
    Fail(std::string(sqlite3_errmsg(db_)) + " in: " + insert);
    return nullptr;
  }
  // Cached under the table name; every later Insert into the table reuses this statement.
  inserts_.emplace(table, stmt);
  return stmt;
}

void SchemaFile::Step(const char* table, sqlite3_stmt* stmt) {
  // Any result other than SQLITE_DONE, such as a constraint violation, is a failure of this row.
  if (sqlite3_step(stmt) != SQLITE_DONE) {
    Fail(std::string(sqlite3_errmsg(db_)) + " inserting into " + table);
  } else {
    // Only rows that were stored are counted.
    ++counts_[table];
  }
  // Reset and clear on both paths, so the next row starts from a statement whose parameters are
  // all unbound, and those read as NULL.
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
}

void SchemaFile::Fail(const std::string& what) {
  // The path prefix tells which schema file failed.
  if (error_.empty()) error_ = path_.string() + ": " + what;
}
