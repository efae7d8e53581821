// The installed ODBC drivers on POSIX systems: unixODBC's installer library
// (see InstalledDrivers in odbc_backend.h).
#include <odbcinst.h>

#include <cstring>

#include "db/odbc/odbc_backend.h"

namespace odbc {

std::vector<std::string> InstalledDrivers() {
  // The installer's list: names each ending in NUL, the list in a second
  // NUL. Asking the installer library (not the driver manager) also keeps it
  // loaded for the whole process; unloaded and loaded again, unixODBC's
  // copy would drop its configuration cache each time.
  std::vector<char> list(64 * 1024, '\0');
  WORD used = 0;
  std::vector<std::string> names;
  if (!SQLGetInstalledDrivers(list.data(), static_cast<WORD>(list.size() - 1), &used)) return names;
  for (const char* name = list.data(); *name != '\0'; name += std::strlen(name) + 1) names.emplace_back(name);
  return names;
}

}  // namespace odbc
