// Control characters in texts that leave the program as lines: a line end
// inside a stored text would start a line of its own, in an interface file
// (a record that grants access) or in the run log (a forged entry).
#ifndef SSTRXK_BASE_CONTROL_CHARACTERS_H_
#define SSTRXK_BASE_CONTROL_CHARACTERS_H_

#include <string>
#include <string_view>

// 0x00-0x1F and 0x7F.
bool IsControlCharacter(char c);

// `text` with every control character a blank: the same length, one line.
std::string ControlCharactersAsBlanks(std::string_view text);

#endif  // SSTRXK_BASE_CONTROL_CHARACTERS_H_
