// FaultBackend (see fault_backend_for_test.h).
#include "fault_backend_for_test.h"

#include "db/embedded/embedded_backend.h"
#include "db/sql_runtime.h"

namespace terminal_test {
namespace {

// Renders a bound value for matching and for `opened`: an int 7 as "7", a real through
// std::to_string (1.5 as "1.500000"), text unchanged; kNull, or any type outside the four cases,
// falls through to "<null>".
std::string AsText(const sql::Value& v) {
  switch (v.type) {
    case sql::Value::Type::kInt: return std::to_string(v.i);
    case sql::Value::Type::kReal: return std::to_string(v.r);
    case sql::Value::Type::kText: return v.text;
    case sql::Value::Type::kNull: break;
  }
  return "<null>";
}

}  // namespace

// Indices into `faults`, in list order, of those that apply. The open flag must equal `on_open`,
// so open and fetch faults never mix. The text must equal the statement, or begin it when `prefix`
// is set. A nonempty `first_bind` also needs a first bind whose AsText reads the same, so a
// statement without binds never matches it.
std::vector<std::size_t> FaultBackend::Matching(std::string_view statement, std::span<const sql::Value> binds,
                                                bool on_open) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < faults.size(); ++i) {
    const Fault& f = faults[i];
    const bool text_matches = f.prefix ? statement.starts_with(f.text) : f.text == statement;
    if (f.on_open != on_open || !text_matches) continue;
    if (!f.first_bind.empty() && (binds.empty() || AsText(binds[0]) != f.first_bind)) continue;
    found.push_back(i);
  }
  return found;
}

long FaultBackend::Execute(std::string_view statement) {
  executed.emplace_back(statement);
  return inner_->Execute(statement);
}

long FaultBackend::Open(sql::CursorId cursor, std::string_view statement, std::span<const sql::Value> binds) {
  std::vector<std::string> values;
  for (const sql::Value& v : binds) values.push_back(AsText(v));
  opened.emplace_back(std::string(statement), values);
  // The first matching open fault wins: its status returns, and no inner cursor is opened.
  std::vector<std::size_t> at_open = Matching(statement, binds, true);
  if (!at_open.empty()) return faults[at_open.front()].status;
  // Fetch faults are fixed per cursor at open, so faults added later miss cursors already open.
  cursor_faults_[cursor] = Matching(statement, binds, false);
  return inner_->Open(cursor, statement, binds);
}

long FaultBackend::Fetch(sql::CursorId cursor, std::vector<sql::Value>& row) {
  // An unknown cursor gets an empty list here and passes through. Faults are tried in list order;
  // each one tried counts the fetch, and the first that fires returns. So `at_fetch` 2 fires on
  // the third fetch across all its cursors.
  for (std::size_t i : cursor_faults_[cursor]) {
    Fault& f = faults[i];
    long n = f.fetched++;
    if (f.at_fetch == -1 || n == f.at_fetch) return f.status;
  }
  return inner_->Fetch(cursor, row);
}

long FaultBackend::Close(sql::CursorId cursor) {
  // Keeps a reused cursor id from inheriting the old statement's fetch faults.
  cursor_faults_.erase(cursor);
  return inner_->Close(cursor);
}

long FaultBackend::SelectOne(std::string_view statement, std::span<const sql::Value> binds,
                             std::vector<sql::Value>& row) {
  std::vector<std::string> values;
  for (const sql::Value& v : binds) values.push_back(AsText(v));
  opened.emplace_back(std::string(statement), values);
  std::vector<std::size_t> at_open = Matching(statement, binds, true);
  if (!at_open.empty()) return faults[at_open.front()].status;
  return inner_->SelectOne(statement, binds, row);
}

void ConnectThroughFaults(const std::string& directory, FaultBackend** backend) {
  // The request is ignored: each connect opens the embedded database in `directory`. A failed open
  // returns its status and leaves `*backend` unchanged. Otherwise `*backend` points into the
  // Backend that `out` owns, valid while that connection keeps it.
  sql::SetConnectorForTesting([directory, backend](const sql::ConnectRequest&, std::unique_ptr<sql::Backend>& out) {
    std::unique_ptr<sql::Backend> inner;
    long status = embedded::OpenEmbeddedDatabase(directory, inner);
    if (status != sql::kOk) return status;
    auto faulty = std::make_unique<FaultBackend>(std::move(inner));
    *backend = faulty.get();
    out = std::move(faulty);
    return sql::kOk;
  });
}

}  // namespace terminal_test
