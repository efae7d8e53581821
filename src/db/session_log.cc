// The session's messages (see session_log.h).
#include "db/session_log.h"

#include <cstdarg>

#include "db/session.h"

void SetSessionLogWriter(SessionLogWriter writer) { sql::TheSession().log_writer = writer; }

void SessionLog(const char* format, ...) {
  const SessionLogWriter writer = sql::TheSession().log_writer;
  if (writer == nullptr) return;
  FixedText<512> text;
  va_list args;
  va_start(args, format);
  FormatText(text.data(), text.kCapacity, format, args);
  va_end(args);
  writer(text.c_str());
}
