// The test side of the scripted driver (see scripted_odbc.h).
#include "scripted_odbc.h"

#include <fstream>

#include "odbc_test_config.h"

ScriptedOdbc::ScriptedOdbc()
    : directory_(NewOdbcTestDirectory("sstrxk-scripted-")), script_(directory_ / "oracle.script") {}

ScriptedOdbc::~ScriptedOdbc() {
  std::error_code ec;
  std::filesystem::remove_all(directory_, ec);
}

std::filesystem::path ScriptedOdbc::Write(const std::string& script) {
  std::error_code ec;
  std::filesystem::remove(RecordPath(), ec);
  std::ofstream out(script_, std::ios::binary | std::ios::trunc);
  out << script;
  return script_;
}

std::filesystem::path ScriptedOdbc::RecordPath() const {
  std::filesystem::path record = script_;
  record += ".record";
  return record;
}

std::vector<std::string> ScriptedOdbc::Record() const {
  std::vector<std::string> lines;
  std::ifstream in(RecordPath(), std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> ScriptedOdbc::Lines(std::string_view prefix) const {
  std::vector<std::string> lines;
  for (std::string& line : Record()) {
    if (line.rfind(prefix, 0) == 0) lines.push_back(std::move(line));
  }
  return lines;
}

std::size_t ScriptedOdbc::Count(std::string_view prefix) const { return Lines(prefix).size(); }

std::string ScriptedOdbc::Alias() const {
  return std::string("odbc:Driver={") + kScriptedOracleDriverName + "};Script=" + DriverPath(script_);
}
