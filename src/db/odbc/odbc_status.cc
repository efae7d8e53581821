// Oracle statuses from ODBC diagnostics (see odbc_status.h).
#include "db/odbc/odbc_status.h"

#include "db/sql_backend.h"

namespace odbc {

bool IsConnectionFailure(std::string_view sqlstate, long native) {
  if (sqlstate.substr(0, 2) == "08") return true;
  switch (native) {
    case 1012:   // not logged on
    case 3113:   // end-of-file on communication channel
    case 3114:   // not connected to ORACLE
    case 3135:   // connection lost contact
    case 12170:  // connect timeout
    case 12537:  // connection closed
    case 12541:  // no listener
    case 12543:  // destination host unreachable
    case 12571:  // packet writer failure
      return true;
    default:
      return false;
  }
}

long ErrorStatus(std::string_view sqlstate, long native) {
  if (native > 0) return -native;
  if (native < 0) return native;
  // Data source or driver not found: the alias names nothing, as ORA-12154.
  if (sqlstate == "IM002" || sqlstate == "IM003") return sql::kDatabaseNotFound;
  if (IsConnectionFailure(sqlstate, native)) return kConnectionLost;
  return kUnknownError;
}

}  // namespace odbc
