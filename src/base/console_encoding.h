// What the console gets. The program's texts (banner, usage, the messages of
// the debug mode) are Windows-1252 bytes, and so they go out to a pipe, a
// file or a Windows console, where the callers' scripts and the product's
// tools expect them. A terminal in a UTF-8 locale would show those bytes as
// garbage, so there they are converted to UTF-8 on the way out. A file name
// from the command line that a message quotes is taken as Windows-1252 like
// every other text, so its UTF-8 letters show garbled there. Interface
// files and the run log are never converted.
#ifndef SSTRXK_BASE_CONSOLE_ENCODING_H_
#define SSTRXK_BASE_CONSOLE_ENCODING_H_

#include <string>
#include <string_view>

// The facts about standard output that decide its encoding, as the platform
// reports them (env_system.cc).
struct ConsoleFacts {
  bool is_terminal = false;  // standard output is a terminal
  std::string codeset;       // the character set of the locale the environment names
};

// True when console text is to be converted to UTF-8: standard output is a
// terminal and the locale's character set is UTF-8 ("UTF-8", "utf8", in any
// letter case).
bool ConsoleTakesUtf8(const ConsoleFacts& facts);

// `text` as it goes to the console: the Windows-1252 bytes unchanged, or,
// with `utf8`, converted to UTF-8 with the undefined bytes as U+FFFD.
std::string ConsoleBytes(std::string_view text, bool utf8);

#endif  // SSTRXK_BASE_CONSOLE_ENCODING_H_
