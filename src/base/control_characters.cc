// Control characters (see control_characters.h).
#include "base/control_characters.h"

#include <algorithm>

bool IsControlCharacter(char c) {
  const unsigned char byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

std::string ControlCharactersAsBlanks(std::string_view text) {
  std::string line(text);
  std::replace_if(line.begin(), line.end(), IsControlCharacter, ' ');
  return line;
}
