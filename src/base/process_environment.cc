// Environment variables (see process_environment.h).
#include "base/process_environment.h"

#include <cstdlib>

bool SetEnvironmentDefault(const char* name, const char* value) {
  if (std::getenv(name) != nullptr) return true;
#ifdef _WIN32
  return _putenv_s(name, value) == 0;
#else
  return setenv(name, value, 0) == 0;
#endif
}

bool SetEnvironment(const char* name, const char* value) {
#ifdef _WIN32
  return _putenv_s(name, value) == 0;
#else
  return setenv(name, value, 1) == 0;
#endif
}
