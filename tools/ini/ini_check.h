// `sstrxk-ini check <file>`: what an administrator runs first at a site. It
// reads NET8, LOGIN and PASS from the configuration file as the exporter
// does, says which kind of database the alias names, connects, switches to
// VLSYSTEM and reads the product version. Then it probes what the exports
// will meet: the driver, the Oracle session (oracle_probe.h), every client
// schema and every statement (statement_probe.h). Each step is printed with
// its outcome and the database's own words. The password is never printed.
//
// Relative paths in the alias are taken from the current directory, as the
// exporter takes them from its working directory: run the check there.
#ifndef SSTRXK_TOOLS_INI_INI_CHECK_H_
#define SSTRXK_TOOLS_INI_INI_CHECK_H_

#include <ostream>
#include <string>
#include <vector>

// Runs the check; `args` are the arguments after "check". The report goes to
// `out`, usage text to `err`. Returns 0 when every step passed, 1 when one
// failed, 2 on bad arguments.
int RunIniCheck(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

#endif  // SSTRXK_TOOLS_INI_INI_CHECK_H_
