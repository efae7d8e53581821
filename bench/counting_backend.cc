// CountingBackend (see counting_backend.h).
#include "counting_backend.h"

namespace bench {

// The count goes up before the call is forwarded, so a call that fails is counted too, and its
// status is returned unchanged.
long CountingBackend::Execute(std::string_view statement) {
  ++counts_.commands;
  return inner_->Execute(statement);
}

long CountingBackend::Open(sql::CursorId cursor, std::string_view statement,
                           std::span<const sql::Value> binds) {
  ++counts_.opens;
  return inner_->Open(cursor, statement, binds);
}

// Each Fetch counts, including the last call that finds no row.
long CountingBackend::Fetch(sql::CursorId cursor, std::vector<sql::Value>& row) {
  ++counts_.fetches;
  return inner_->Fetch(cursor, row);
}

// Close is forwarded without a count, because it runs nothing on the database.
long CountingBackend::Close(sql::CursorId cursor) { return inner_->Close(cursor); }

long CountingBackend::SelectOne(std::string_view statement, std::span<const sql::Value> binds,
                                std::vector<sql::Value>& row) {
  ++counts_.lookups;
  return inner_->SelectOne(statement, binds, row);
}

long CountingBackend::Describe(std::string_view statement, bool single_row,
                               std::vector<sql::ColumnDescription>& columns) {
  ++counts_.describes;
  return inner_->Describe(statement, single_row, columns);
}

// These calls only report state; they are forwarded without being counted.
std::string CountingBackend::Dbms() const { return inner_->Dbms(); }

std::string_view CountingBackend::Message() const { return inner_->Message(); }

std::string CountingBackend::Description() const { return inner_->Description(); }

std::string_view CountingBackend::ConnectWarning() const { return inner_->ConnectWarning(); }

}  // namespace bench
