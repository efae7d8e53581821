// Command lines for sh (see install_tree.h).
#include <sys/wait.h>

#include <cstdio>
#include <stdexcept>

#include "install_tree.h"

std::string ShellQuote(const std::string& arg) {
  std::string quoted = "'";
  for (char c : arg) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string InDirectory(const std::filesystem::path& directory) { return "cd " + ShellQuote(directory.string()) + " && "; }

// The assignments stand right before the program, so that they are its own.
std::string PipedFrom(const std::filesystem::path& file, const std::string& environment) {
  return "cat " + ShellQuote(file.string()) + " | " + environment;
}

std::string EnvironmentAssignment(const std::string& name, const std::string& value) {
  return name + "=" + ShellQuote(value) + " ";
}

std::string ProgramPath(const char* built_path) { return ShellQuote(built_path); }

ProcessResult RunCommand(const std::string& command_line) {
  ProcessResult result;
  std::FILE* pipe = popen(command_line.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run: " + command_line);
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) result.out.append(buf, n);
  int status = pclose(pipe);
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}
