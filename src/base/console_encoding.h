// What the console gets. The program's texts (banner, usage, the messages of
// the debug mode) are Windows-1252 bytes, and so they go out to a pipe, a
// file or a Windows console in code page 1252, where the callers' scripts and
// the product's tools expect them. A terminal in a UTF-8 locale, or a Windows
// console in code page 65001, would show those bytes as garbage, so there
// they are converted to UTF-8 on the way out. A file name from the command
// line that a message quotes is taken as Windows-1252 like every other text,
// so its UTF-8 letters show garbled there. Interface files and the run log
// are never converted.
#ifndef SSTRXK_BASE_CONSOLE_ENCODING_H_
#define SSTRXK_BASE_CONSOLE_ENCODING_H_

#include <string>
#include <string_view>

// The facts about standard output that decide its encoding, as the platform
// reports them (platform_*.cc).
struct ConsoleFacts {
  bool is_terminal = false;  // standard output is a terminal
  std::string codeset;       // the character set of the locale the environment names
};

// The facts of a Windows standard output: `is_console` when it is a console
// (not a pipe or a file), whose output code page is `code_page`. Code page
// 65001 is UTF-8; any other is named "CP<number>".
ConsoleFacts WindowsConsoleFacts(bool is_console, unsigned code_page);

// True when console text is to be converted to UTF-8: standard output is a
// terminal and the locale's character set is UTF-8 ("UTF-8", "utf8", in any
// letter case).
bool ConsoleTakesUtf8(const ConsoleFacts& facts);

// `text` as it goes to the console: the Windows-1252 bytes unchanged, or,
// with `utf8`, converted to UTF-8 with the undefined bytes as U+FFFD.
std::string ConsoleBytes(std::string_view text, bool utf8);

#endif  // SSTRXK_BASE_CONSOLE_ENCODING_H_
