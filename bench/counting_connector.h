// How the benchmark's counting program reaches the database: through the
// SQL runtime's connector seam, each CONNECT opened as the program opens it
// (the registered backends, by alias form) and its backend wrapped in a
// CountingBackend.
#ifndef SSTRXK_BENCH_COUNTING_CONNECTOR_H_
#define SSTRXK_BENCH_COUNTING_CONNECTOR_H_

#include "counting_backend.h"

namespace bench {

// Installs the connector; every connection made from then on adds its calls
// to `counts`, which must outlive them. Two things differ from a run without
// it, both only where a connection cannot be made: the runtime hands on no
// driver's message of a failed CONNECT from a connector, and it checks no
// alias before connecting while one is installed (sql::TargetFault), so a
// missing database is found by the CONNECT and its retries instead.
void CountThroughRegisteredBackends(BackendCounts& counts);

}  // namespace bench

#endif  // SSTRXK_BENCH_COUNTING_CONNECTOR_H_
