// What sstrxk-ini takes for a secret (see secrets.h).
#include "ini/secrets.h"

#include <cctype>

namespace {

std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

// Where the value that starts at `begin` ends: at the next ";" or, for a
// braced value, after its closing brace ("}}" is a brace inside it).
std::size_t ValueEnd(std::string_view text, std::size_t begin) {
  std::size_t pos = begin;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  if (pos < text.size() && text[pos] == '{') {
    for (++pos; pos < text.size(); ++pos) {
      if (text[pos] != '}') continue;
      if (pos + 1 < text.size() && text[pos + 1] == '}') {
        ++pos;
        continue;
      }
      ++pos;
      break;
    }
  }
  std::size_t semicolon = text.find(';', pos);
  return semicolon == std::string_view::npos ? text.size() : semicolon;
}

}  // namespace

bool IsSecretKey(std::string_view key) {
  const std::string upper = UpperCase(key);
  for (std::string_view word : {"PASS", "PWD", "KENNWORT", "SECRET", "GEHEIM", "TOKEN", "CREDENTIAL"}) {
    if (upper.find(word) != std::string::npos) return true;
  }
  return false;
}

// An attribute's name is what stands before its "=", after the ";" that
// ended the one before it ("odbc:PWD" for the first one of an odbc: alias).
std::string MaskedAlias(std::string_view alias) {
  std::string masked;
  std::size_t pos = 0;
  while (pos < alias.size()) {
    std::size_t equals = alias.find('=', pos);
    if (equals == std::string_view::npos) {
      masked.append(alias.substr(pos));
      break;
    }
    std::size_t end = ValueEnd(alias, equals + 1);
    masked.append(alias.substr(pos, equals + 1 - pos));
    if (IsSecretKey(alias.substr(pos, equals - pos))) {
      masked.append(kMaskedValue);
    } else {
      masked.append(alias.substr(equals + 1, end - equals - 1));
    }
    if (end < alias.size()) masked.push_back(';');
    pos = end + 1;
  }
  return masked;
}
