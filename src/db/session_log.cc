// The session's messages (see session_log.h).
#include "db/session_log.h"

#include <cstdarg>

namespace {

SessionLogWriter g_writer = nullptr;

}  // namespace

void SetSessionLogWriter(SessionLogWriter writer) { g_writer = writer; }

void SessionLog(const char* format, ...) {
  if (g_writer == nullptr) return;
  FixedText<512> text;
  va_list args;
  va_start(args, format);
  FormatText(text.data(), text.kCapacity, format, args);
  va_end(args);
  g_writer(text.c_str());
}
