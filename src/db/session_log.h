// The session's messages: a failed connect and the tries to reconnect. They
// belong in the run log, which run control keeps above the database layer;
// run control hands its writer down here at the start of a run, as it hands
// down the handler of the driver's diagnostics.
#ifndef SSTRXK_DB_SESSION_LOG_H_
#define SSTRXK_DB_SESSION_LOG_H_

#include "base/fixed_text.h"

// Takes one formatted message (at most 511 bytes, the run log's message
// size).
using SessionLogWriter = void (*)(const char* text);

// nullptr: messages are dropped.
void SetSessionLogWriter(SessionLogWriter writer);

SSTRXK_PRINTF_FORMAT(1, 2) void SessionLog(const char* format, ...);

#endif  // SSTRXK_DB_SESSION_LOG_H_
