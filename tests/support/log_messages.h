// Test support: the messages of a run log, as a test compares them.
#ifndef SSTRXK_TESTS_SUPPORT_LOG_MESSAGES_H_
#define SSTRXK_TESTS_SUPPORT_LOG_MESSAGES_H_

#include <string>
#include <vector>

// The lines of the run log text `log` (CR LF ended), each without its time
// stamp ("dd.mm.yyyy hh:mm:ss " , 20 characters).
inline std::vector<std::string> LogMessagesOf(const std::string& log) {
  std::vector<std::string> messages;
  std::size_t pos = 0;
  while (pos < log.size()) {
    std::size_t end = log.find("\r\n", pos);
    if (end == std::string::npos) end = log.size();
    std::string line = log.substr(pos, end - pos);
    messages.push_back(line.size() > 20 ? line.substr(20) : line);
    pos = end + 2;
  }
  return messages;
}

#endif  // SSTRXK_TESTS_SUPPORT_LOG_MESSAGES_H_
