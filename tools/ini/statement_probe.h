// The schemas and statements of the exports, probed by sstrxk-ini check on
// the open connection: every client schema the exports switch to, and every
// statement of the catalogue (export/catalogue/statement_catalogue.h) prepared and
// described, without running it, in each schema it runs in. A table or
// column missing at a site shows here, named, before a night's export fails
// on it.
#ifndef SSTRXK_TOOLS_INI_STATEMENT_PROBE_H_
#define SSTRXK_TOOLS_INI_STATEMENT_PROBE_H_

#include <ostream>
#include <string>
#include <vector>

// The step "clients": reads the client cursor and switches to each client's
// schema once. `schemas` gets those it could switch to. False when the
// cursor failed or a switch did.
bool ProbeClients(std::ostream& out, std::vector<std::string>& schemas);

// The step "statements": the system statements described in VLSYSTEM, the
// client statements in each of `schemas`. A statement whose absence the
// exports go on without (or that they do not read at `product_version`)
// is reported without failing the step. False when one failed.
bool ProbeStatements(std::ostream& out, const std::vector<std::string>& schemas, double product_version);

#endif  // SSTRXK_TOOLS_INI_STATEMENT_PROBE_H_
