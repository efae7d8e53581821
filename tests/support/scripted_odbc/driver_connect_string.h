// The connection string as the scripted driver reads it: "KEY=value;..."
// with values in braces where they hold ";" ("}" doubled inside).
#ifndef SSTRXK_TESTS_SUPPORT_SCRIPTED_ODBC_DRIVER_CONNECT_STRING_H_
#define SSTRXK_TESTS_SUPPORT_SCRIPTED_ODBC_DRIVER_CONNECT_STRING_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace scripted {

struct Attribute {
  std::string key;                             // as written
  std::string value;                           // braces taken off
  std::size_t value_begin = 0, value_end = 0;  // where the value stands in the text
};

std::vector<Attribute> ParseConnectString(std::string_view text);

// The value of `key` (any case), or "".
std::string ValueOf(const std::vector<Attribute>& attributes, std::string_view key);

// `text` with the values of PWD and PASSWORD replaced by "***", so that the
// record never holds a password.
std::string MaskPassword(std::string_view text);

// The script a connection string names: Script=<path>; else DBQ=<path> when
// it ends in ".script" (the program's Oracle form puts its alias there);
// else $SCRIPTED_ODBC_SCRIPT. Empty when none does.
std::string ScriptPath(const std::vector<Attribute>& attributes);

}  // namespace scripted

#endif  // SSTRXK_TESTS_SUPPORT_SCRIPTED_ODBC_DRIVER_CONNECT_STRING_H_
