// Connection strings (see driver_connect_string.h).
#include "driver_connect_string.h"

#include <cctype>
#include <cstdlib>

namespace scripted {
namespace {

bool SameKey(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Reads a braced value from `i` (at "{"); `i` ends after the closing brace.
std::string Braced(std::string_view text, std::size_t& i) {
  std::string value;
  for (++i; i < text.size(); ++i) {
    if (text[i] != '}') {
      value += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '}') {
      value += '}';
      ++i;
    } else {
      ++i;
      break;
    }
  }
  return value;
}

}  // namespace

std::vector<Attribute> ParseConnectString(std::string_view text) {
  std::vector<Attribute> attributes;
  std::size_t i = 0;
  while (i < text.size()) {
    std::size_t equals = text.find('=', i);
    if (equals == std::string_view::npos) break;
    Attribute a;
    a.key = std::string(Trim(text.substr(i, equals - i)));
    i = equals + 1;
    a.value_begin = i;
    if (i < text.size() && text[i] == '{') {
      a.value = Braced(text, i);
    } else {
      std::size_t end = text.find(';', i);
      if (end == std::string_view::npos) end = text.size();
      a.value = std::string(text.substr(i, end - i));
      i = end;
    }
    a.value_end = i;
    while (i < text.size() && text[i] != ';') ++i;
    ++i;
    attributes.push_back(a);
  }
  return attributes;
}

std::string ValueOf(const std::vector<Attribute>& attributes, std::string_view key) {
  for (const Attribute& a : attributes) {
    if (SameKey(a.key, key)) return a.value;
  }
  return {};
}

std::string MaskPassword(std::string_view text) {
  std::string out;
  std::size_t copied = 0;
  for (const Attribute& a : ParseConnectString(text)) {
    if (!SameKey(a.key, "PWD") && !SameKey(a.key, "PASSWORD")) continue;
    out.append(text.substr(copied, a.value_begin - copied));
    out += "***";
    copied = a.value_end;
  }
  out.append(text.substr(copied));
  return out;
}

std::string ScriptPath(const std::vector<Attribute>& attributes) {
  std::string path = ValueOf(attributes, "Script");
  if (!path.empty()) return path;
  path = ValueOf(attributes, "DBQ");
  const std::string_view suffix = ".script";
  if (path.size() > suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0) {
    return path;
  }
  const char* fallback = std::getenv("SCRIPTED_ODBC_SCRIPT");
  return fallback == nullptr ? std::string() : std::string(fallback);
}

}  // namespace scripted
