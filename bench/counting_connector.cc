// CountThroughRegisteredBackends (see counting_connector.h).
#include "counting_connector.h"

#include <memory>
#include <string>

#include "db/sql_runtime.h"

namespace bench {

// The lambda holds `counts` by reference, so every wrapped backend adds to that one object, which
// must outlive every connection.
void CountThroughRegisteredBackends(BackendCounts& counts) {
  sql::SetConnectorForTesting(
      [&counts](const sql::ConnectRequest& request, std::unique_ptr<sql::Backend>& out) {
        std::unique_ptr<sql::Backend> inner;
        std::string message;
        // The opener's message stays in this local and is not handed on.
        long status = sql::OpenRegisteredBackend(request, inner, message);
        // Only a successful open is wrapped; on failure `out` is left untouched and the status is
        // passed on.
        if (status == sql::kOk) out = std::make_unique<CountingBackend>(std::move(inner), counts);
        return status;
      });
}

}  // namespace bench
