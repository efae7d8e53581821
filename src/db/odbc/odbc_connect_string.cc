// Connection strings of the ODBC alias forms (see odbc_connect_string.h).
#include "db/odbc/odbc_connect_string.h"

namespace odbc {
namespace {

void AddCredentials(std::string& out, std::string_view user, std::string_view password) {
  if (!user.empty()) out += "UID=" + QuoteValue(user) + ";";
  if (!password.empty()) out += "PWD=" + QuoteValue(password) + ";";
}

}  // namespace

std::string QuoteValue(std::string_view value) {
  const bool bare = value.find_first_of(";={}") == std::string_view::npos &&
                    (value.empty() || (value.front() != ' ' && value.back() != ' '));
  if (bare) return std::string(value);
  return Braced(value);
}

std::string Braced(std::string_view value) {
  std::string out = "{";
  for (char c : value) {
    out += c;
    if (c == '}') out += '}';
  }
  out += '}';
  return out;
}

std::string DataSourceConnectString(std::string_view target, std::string_view user, std::string_view password) {
  std::string out;
  if (target.find('=') != std::string_view::npos) {
    out = std::string(target);
    if (!out.empty() && out.back() != ';') out += ';';
  } else {
    out = "DSN=" + QuoteValue(target) + ";";
  }
  AddCredentials(out, user, password);
  return out;
}

std::string OracleConnectString(std::string_view driver, std::string_view alias, std::string_view user,
                                std::string_view password) {
  std::string out = "DRIVER=" + Braced(driver) + ";DBQ=" + QuoteValue(alias) + ";";
  AddCredentials(out, user, password);
  return out;
}

std::string ChooseOracleDriver(const char* configured, const std::vector<std::string>& installed) {
  if (configured != nullptr && *configured != '\0') return configured;
  for (const std::string& name : installed) {
    if (name.rfind("Oracle", 0) == 0) return name;
  }
  return {};
}

}  // namespace odbc
