// The one place that names the database backends of this build and the alias
// forms they take. The runtime calls RegisterBuiltInBackends before its
// first CONNECT; a backend left out of the build still answers its alias
// form, with -12154 and a message that says what is missing.
#include <memory>
#include <string>

#include "db/sql_backend.h"

#ifdef SSTRXK_HAVE_EMBEDDED
#include "db/embedded/embedded_backend.h"
#endif
#ifdef SSTRXK_HAVE_ODBC
#include "db/odbc/odbc_openers.h"
#endif

namespace sql {
namespace {

[[maybe_unused]] long NoEmbeddedDatabase(const ConnectRequest& request, std::unique_ptr<Backend>&,
                                         std::string& message) {
  message = "this build has no embedded database (built without SQLite): cannot open ";
  message += request.target;
  return kDatabaseNotFound;
}

[[maybe_unused]] long NoOdbc(const ConnectRequest&, std::unique_ptr<Backend>&, std::string& message) {
  message = "this build has no ODBC backend (built without an ODBC driver manager)";
  return kDatabaseNotFound;
}

}  // namespace

void RegisterBuiltInBackends() {
#ifdef SSTRXK_HAVE_EMBEDDED
  RegisterBackend("sqlite:", embedded::OpenEmbeddedDatabase);
#else
  RegisterBackend("sqlite:", NoEmbeddedDatabase);
#endif
#ifdef SSTRXK_HAVE_ODBC
  RegisterBackend("odbc:", odbc::OpenOdbcDataSource);
  RegisterBackend("", odbc::OpenOracleNetService);
#else
  RegisterBackend("odbc:", NoOdbc);
  RegisterBackend("", NoOdbc);
#endif
}

}  // namespace sql
