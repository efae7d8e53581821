// Stop requests. A scheduler ends an overrunning task (SIGTERM; on Windows
// the console is closed or the task ended), an administrator presses Ctrl-C
// (SIGINT, a console break) or the terminal goes (SIGHUP). Such a request is
// noted, not obeyed in the middle of a write: StopRequested() turns true,
// the database calls fail from then on (-1013, as Oracle reports a
// cancelled call), waits end early, and run control ends the run with exit
// 99 and its staged files removed. The program's main installs the
// handlers; one of stop_request_posix.cc and stop_request_windows.cc is
// built.
#ifndef SSTRXK_BASE_STOP_REQUEST_H_
#define SSTRXK_BASE_STOP_REQUEST_H_

void InstallStopHandlers();
bool StopRequested();

// For tests: makes StopRequested() return `stop`.
void SetStopRequestedForTesting(bool stop);

#endif  // SSTRXK_BASE_STOP_REQUEST_H_
