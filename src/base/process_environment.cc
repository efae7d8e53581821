// Reading the process's environment variables (see process_environment.h);
// setting them is the platform's (process_environment_<platform>.cc).
#include "base/process_environment.h"

#include <cstdlib>

long WholeNumberFromEnvironment(const char* name, long min, long max, long fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') return fallback;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < min || value > max) return fallback;
  return value;
}
