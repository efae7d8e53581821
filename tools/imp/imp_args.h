// The command line of sstrxk-imp, read into what the commands need.
#ifndef SSTRXK_TOOLS_IMP_IMP_ARGS_H_
#define SSTRXK_TOOLS_IMP_IMP_ARGS_H_

#include <optional>
#include <string>
#include <vector>

enum class ImpCommand { kShow, kCheck, kCompare, kHelp, kVersion };

struct ImpArgs {
  ImpCommand command = ImpCommand::kHelp;
  std::vector<std::string> files;   // one, or OLD and NEW for compare
  std::string type;                 // --type; empty to tell it from the file
  std::vector<std::string> wheres;  // each --where's FIELD=VALUE
  bool csv = false;
};

// `args` (the arguments after the program name) read; nullopt when they are
// no command line of the tool (a usage error).
std::optional<ImpArgs> ParseImpArgs(const std::vector<std::string>& args);

#endif  // SSTRXK_TOOLS_IMP_IMP_ARGS_H_
