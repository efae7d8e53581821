// Reading a value that must not show, on Windows (see hidden_input.h): the
// console's echo turned off through SetConsoleMode.
#include <windows.h>

#include <cstdio>

#include "base/hidden_input.h"

namespace {

// The console's input mode while the echo is off, for the control handler.
HANDLE g_console_input = nullptr;
DWORD g_saved_mode = 0;

// Ctrl-C or a closed console while the echo is off: the echo comes back on,
// and the next handler (in the end the system's) ends the program.
BOOL WINAPI RestoreEcho(DWORD) {
  SetConsoleMode(g_console_input, g_saved_mode);
  return FALSE;
}

void WriteError(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

// From a pipe or a file: bytes as they come, one at a time, so that nothing
// after the line is taken from the input.
bool ReadLineFromHandle(HANDLE input, std::string& line) {
  line.clear();
  for (;;) {
    char c;
    DWORD n = 0;
    const bool read = ReadFile(input, &c, 1, &n, nullptr) != 0;
    if (!read && GetLastError() != ERROR_BROKEN_PIPE) return false;  // a pipe's writer gone is its end
    if (n == 0 && line.empty()) return false;
    if (n == 0 || c == '\n') break;
    line.push_back(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// From the console: UTF-16 characters, taken into the ANSI code page as the
// command line's arguments are, so that a value reads the same either way.
bool ReadLineFromConsole(HANDLE input, std::string& line) {
  std::wstring wide;
  for (;;) {
    wchar_t c;
    DWORD n = 0;
    if (ReadConsoleW(input, &c, 1, &n, nullptr) == 0) return false;
    if (n == 0 && wide.empty()) return false;
    if (n == 0 || c == L'\n') break;
    wide.push_back(c);
  }
  if (!wide.empty() && wide.back() == L'\r') wide.pop_back();
  line.clear();
  if (wide.empty()) return true;
  const int size = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                                       nullptr, nullptr);
  line.resize(static_cast<std::size_t>(size));
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), line.data(), size, nullptr,
                      nullptr);
  SecureZeroMemory(wide.data(), wide.size() * sizeof(wchar_t));
  return true;
}

}  // namespace

bool ReadHiddenLine(std::string_view prompt, std::string& line) {
  HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  DWORD mode = 0;
  const bool console = input != nullptr && input != INVALID_HANDLE_VALUE &&
                       GetFileType(input) == FILE_TYPE_CHAR && GetConsoleMode(input, &mode) != 0;
  if (!console) return ReadLineFromHandle(input, line);
  g_console_input = input;
  g_saved_mode = mode;
  SetConsoleCtrlHandler(RestoreEcho, TRUE);
  const bool hidden = SetConsoleMode(input, (mode & ~ENABLE_ECHO_INPUT) | ENABLE_LINE_INPUT) != 0;
  WriteError(prompt);
  const bool read = hidden && ReadLineFromConsole(input, line);
  SetConsoleMode(input, mode);
  SetConsoleCtrlHandler(RestoreEcho, FALSE);
  WriteError("\n");
  return read;
}
