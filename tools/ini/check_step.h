// How sstrxk-ini check reports a step: one line "<step>: <outcome>", and a
// line "  <words>" with the database's message where there is one, so that
// a failing site shows what its driver said.
#ifndef SSTRXK_TOOLS_INI_CHECK_STEP_H_
#define SSTRXK_TOOLS_INI_CHECK_STEP_H_

#include <ostream>
#include <string>
#include <string_view>

inline void Step(std::ostream& out, std::string_view step, std::string_view outcome,
                 std::string_view message = {}) {
  out << step << ": " << outcome << "\n";
  if (!message.empty()) out << "  " << message << "\n";
}

inline std::string Failed(long status) { return "FAILED, status " + std::to_string(status); }

#endif  // SSTRXK_TOOLS_INI_CHECK_STEP_H_
