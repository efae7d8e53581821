// Console encoding (see console_encoding.h).
#include "base/console_encoding.h"

#include <string>

#include "base/cp1252.h"

namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// "UTF-8" and "utf8" as the C libraries spell the code set, in any case.
bool IsUtf8Codeset(std::string_view codeset) {
  std::string name;
  for (char c : codeset) {
    if (c != '-' && c != '_') name += Lower(c);
  }
  return name == "utf8";
}

}  // namespace

ConsoleFacts WindowsConsoleFacts(bool is_console, unsigned code_page) {
  constexpr unsigned kUtf8CodePage = 65001;
  ConsoleFacts facts;
  facts.is_terminal = is_console;
  if (is_console) facts.codeset = code_page == kUtf8CodePage ? "UTF-8" : "CP" + std::to_string(code_page);
  return facts;
}

bool ConsoleTakesUtf8(const ConsoleFacts& facts) { return facts.is_terminal && IsUtf8Codeset(facts.codeset); }

std::string ConsoleBytes(std::string_view text, bool utf8) {
  if (!utf8) return std::string(text);
  return Cp1252ToUtf8(text, UndefinedBytes::kReplacementCharacter);
}
