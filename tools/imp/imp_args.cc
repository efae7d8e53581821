// The command line of sstrxk-imp (see imp_args.h).
#include "imp/imp_args.h"

#include <cstddef>

namespace {

struct CommandShape {
  const char* name;
  ImpCommand command;
  std::size_t files;
  bool selects;  // takes --where and --csv
};

constexpr CommandShape kCommands[] = {
    {"show", ImpCommand::kShow, 1, true},
    {"check", ImpCommand::kCheck, 1, false},
    {"compare", ImpCommand::kCompare, 2, true},
};

const CommandShape* FindCommand(const std::string& name) {
  for (const CommandShape& shape : kCommands) {
    if (name == shape.name) return &shape;
  }
  return nullptr;
}

// Reads the options and file names after the command word; false on an
// option the command does not take or one without its value.
bool ReadOptions(const std::vector<std::string>& args, const CommandShape& shape, ImpArgs& parsed) {
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    bool has_value = i + 1 < args.size();
    if (arg == "--type" && has_value && parsed.type.empty()) {
      parsed.type = args[++i];
    } else if (arg == "--where" && has_value && shape.selects) {
      parsed.wheres.push_back(args[++i]);
    } else if (arg == "--csv" && shape.selects) {
      parsed.csv = true;
    } else if (arg.starts_with("--") || arg.empty()) {
      return false;
    } else {
      parsed.files.push_back(arg);
    }
  }
  return parsed.files.size() == shape.files;
}

}  // namespace

std::optional<ImpArgs> ParseImpArgs(const std::vector<std::string>& args) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "--version")) {
    ImpArgs parsed;
    parsed.command = args[0] == "--help" ? ImpCommand::kHelp : ImpCommand::kVersion;
    return parsed;
  }
  if (args.empty()) return std::nullopt;
  const CommandShape* shape = FindCommand(args[0]);
  if (shape == nullptr) return std::nullopt;
  ImpArgs parsed;
  parsed.command = shape->command;
  if (!ReadOptions(args, *shape, parsed)) return std::nullopt;
  return parsed;
}
