// Helpers of the entry points (see driver_handles.h).
#include "driver_handles.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace scripted {
namespace {

void AppendLine(const std::string& path, std::string_view line) {
  std::ofstream out(path, std::ios::app | std::ios::binary);
  out << line << '\n';
}

std::string OneLine(std::string_view line) {
  std::string out;
  for (char c : line) {
    if (c == '\n') {
      out += "\\n";
    } else if (c != '\r') {
      out += c;
    }
  }
  return out;
}

}  // namespace

void Trace(const char* function) {
  const char* path = std::getenv("SCRIPTED_ODBC_TRACE");
  if (path != nullptr && *path != '\0') AppendLine(path, function);
}

void Begin(Handle& handle, const char* function) {
  Trace(function);
  handle.diagnostics.clear();
  handle.last = SQL_SUCCESS;
}

void Post(Handle& handle, const Diagnostic& d) { handle.diagnostics.push_back(d); }

SQLRETURN Fail(Handle& handle, const Diagnostic& d) {
  Post(handle, d);
  return Done(handle, SQL_ERROR);
}

SQLRETURN Fail(Handle& handle, const char* sqlstate, const std::string& message, long native) {
  return Fail(handle, Diagnostic{sqlstate, native, DriverMessage(message)});
}

SQLRETURN Done(Handle& handle, SQLRETURN rc) {
  handle.last = rc;
  return rc;
}

std::string DriverMessage(std::string_view text) { return "[Oracle][ODBC]" + std::string(text); }

bool LosesConnection(const Diagnostic& d) {
  static const long kLost[] = {1012, 3113, 3114, 3135, 12537, 12571};
  return d.sqlstate.rfind("08", 0) == 0 ||
         std::find(std::begin(kLost), std::end(kLost), d.native) != std::end(kLost);
}

Diagnostic NotConnected() {
  return Diagnostic{"HY000", 3114, "[Oracle][ODBC][Ora]ORA-03114: not connected to ORACLE"};
}

void Record(Dbc& dbc, std::string_view line) {
  if (dbc.record_path.empty()) {
    dbc.pending.push_back(OneLine(line));
  } else {
    AppendLine(dbc.record_path, OneLine(line));
  }
}

void FlushPending(Dbc& dbc) {
  for (const std::string& line : dbc.pending) AppendLine(dbc.record_path, line);
  dbc.pending.clear();
}

bool CopyOut(std::string_view text, SQLCHAR* out, SQLLEN capacity, SQLSMALLINT* length) {
  if (length != nullptr) *length = static_cast<SQLSMALLINT>(text.size());
  if (out == nullptr || capacity <= 0) return text.empty();
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(capacity - 1));
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return n == text.size();
}

bool CopyOut(std::string_view text, SQLPOINTER out, SQLLEN capacity, SQLINTEGER* length) {
  SQLSMALLINT short_length = 0;
  bool whole = CopyOut(text, static_cast<SQLCHAR*>(out), capacity, &short_length);
  if (length != nullptr) *length = static_cast<SQLINTEGER>(text.size());
  return whole;
}

std::string TextIn(const SQLCHAR* text, SQLINTEGER length) {
  if (text == nullptr) return {};
  const char* chars = reinterpret_cast<const char*>(text);
  return length == SQL_NTS ? std::string(chars) : std::string(chars, static_cast<std::size_t>(length));
}

Diagnostic Truncated() { return Diagnostic{"01004", 0, DriverMessage("String data, right truncated.")}; }

}  // namespace scripted
