// Environment variables on POSIX systems (see process_environment.h).
#include <cstdlib>

#include "base/process_environment.h"

bool SetEnvironmentDefault(const char* name, const char* value) {
  if (std::getenv(name) != nullptr) return true;
  return setenv(name, value, 0) == 0;
}

bool SetEnvironment(const char* name, const char* value) { return setenv(name, value, 1) == 0; }

bool UnsetEnvironment(const char* name) { return unsetenv(name) == 0; }
