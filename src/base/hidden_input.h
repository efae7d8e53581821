// Reading a value that must not show: a password typed at a terminal is
// not echoed, and one given on standard input never stands in the process
// list or the shell's history as an argument would. One of
// hidden_input_posix.cc and hidden_input_windows.cc is built.
#ifndef SSTRXK_BASE_HIDDEN_INPUT_H_
#define SSTRXK_BASE_HIDDEN_INPUT_H_

#include <string>
#include <string_view>

// Reads one line of standard input into `line`, without its LF or CR LF.
// From a terminal (a console under Windows) the echo is turned off, then
// `prompt` goes to standard error, and after the line a line end; the echo
// is back on afterwards, also when the program is interrupted meanwhile.
// From a pipe or a file the first line is read as it is. False when the
// input ends before its first character or cannot be read.
bool ReadHiddenLine(std::string_view prompt, std::string& line);

#endif  // SSTRXK_BASE_HIDDEN_INPUT_H_
