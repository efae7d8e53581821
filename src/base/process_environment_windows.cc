// Environment variables on Windows (see process_environment.h). The C
// runtime's copy is what getenv reads; _putenv_s passes it on to the
// process's own block, which child processes and the ODBC driver manager see.
#include <cstdlib>

#include "base/process_environment.h"

bool SetEnvironmentDefault(const char* name, const char* value) {
  if (std::getenv(name) != nullptr) return true;
  return _putenv_s(name, value) == 0;
}

bool SetEnvironment(const char* name, const char* value) { return _putenv_s(name, value) == 0; }

// An empty value removes the variable.
bool UnsetEnvironment(const char* name) { return _putenv_s(name, "") == 0; }
