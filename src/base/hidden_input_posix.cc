// Reading a value that must not show, on POSIX systems (see hidden_input.h):
// the terminal's echo turned off through termios.
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <iterator>

#include "base/hidden_input.h"

namespace {

// The terminal's settings while the echo is off, for the signal handler,
// which may call no more than tcsetattr, sigaction and raise.
struct termios g_saved_terminal;

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
struct sigaction g_previous_actions[std::size(kEndingSignals)];

// An ending signal while the echo is off: the echo comes back on, then the
// signal takes the course it would have taken without this reader.
void RestoreEchoAndRaise(int signal_number) {
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved_terminal);
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    if (kEndingSignals[i] == signal_number) sigaction(signal_number, &g_previous_actions[i], nullptr);
  }
  raise(signal_number);
}

void CatchEndingSignals() {
  struct sigaction action {};
  action.sa_handler = RestoreEchoAndRaise;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], &action, &g_previous_actions[i]);
  }
}

void ReleaseEndingSignals() {
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], &g_previous_actions[i], nullptr);
  }
}

void WriteError(std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = write(STDERR_FILENO, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

// One byte at a time, so that nothing after the line is taken from the input.
bool ReadLine(std::string& line) {
  line.clear();
  for (;;) {
    char c;
    const ssize_t n = read(STDIN_FILENO, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || (n == 0 && line.empty())) return false;
    if (n == 0 || c == '\n') break;
    line.push_back(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

}  // namespace

bool ReadHiddenLine(std::string_view prompt, std::string& line) {
  struct termios terminal;
  if (isatty(STDIN_FILENO) != 1 || tcgetattr(STDIN_FILENO, &terminal) != 0) return ReadLine(line);
  g_saved_terminal = terminal;
  CatchEndingSignals();
  terminal.c_lflag &= ~static_cast<tcflag_t>(ECHO);
  const bool hidden = tcsetattr(STDIN_FILENO, TCSAFLUSH, &terminal) == 0;
  WriteError(prompt);
  const bool read = hidden && ReadLine(line);
  tcsetattr(STDIN_FILENO, TCSAFLUSH, &g_saved_terminal);
  ReleaseEndingSignals();
  WriteError("\n");
  return read;
}
