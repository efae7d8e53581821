// Stop requests on POSIX systems: SIGTERM, SIGINT and SIGHUP (see
// stop_request.h).
#include <signal.h>

#include <csignal>
#include <initializer_list>

#include "base/stop_request.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

// Only notes the request: nothing else is safe inside a signal handler.
extern "C" void NoteStop(int) { g_stop = 1; }

}  // namespace

void InstallStopHandlers() {
  struct sigaction action {};
  action.sa_handler = NoteStop;
  sigemptyset(&action.sa_mask);
  // No SA_RESTART: a blocking call returns, so that the run sees the
  // request soon.
  action.sa_flags = 0;
  for (int signal_number : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal_number, &action, nullptr);
}

bool StopRequested() { return g_stop != 0; }

void SetStopRequestedForTesting(bool stop) { g_stop = stop ? 1 : 0; }
