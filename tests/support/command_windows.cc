// Command lines for cmd (see install_tree.h), which _popen starts as
// "cmd /c <line>".
#include <cstdio>
#include <stdexcept>

#include "install_tree.h"

// Double quotes, with the C runtime's rules: a quote inside is \", and the
// backslashes before a quote, or before the closing one, are doubled.
std::string ShellQuote(const std::string& arg) {
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
    } else {
      if (c == '"') quoted.append(backslashes + 1, '\\');
      backslashes = 0;
    }
    quoted += c;
  }
  quoted.append(backslashes, '\\');
  return quoted + "\"";
}

std::string InDirectory(const std::filesystem::path& directory) {
  return "cd /d " + ShellQuote(directory.string()) + " && ";
}

// type copies the file's bytes as they are. The "set ... &&" of the
// environment come first: after the "|" the pipe would go to the first set.
std::string PipedFrom(const std::filesystem::path& file, const std::string& environment) {
  return environment + "type " + ShellQuote(std::filesystem::path(file).make_preferred().string()) + " | ";
}

// set "NAME=value" takes the value up to the closing quote.
std::string EnvironmentAssignment(const std::string& name, const std::string& value) {
  return "set \"" + name + "=" + value + "\" && ";
}

// The build's path is the host's ("/work/..."): made absolute while the
// current drive is the one that maps the host's root under wine (Z:), it
// names the same file from any directory.
std::string ProgramPath(const char* built_path) {
  return ShellQuote(std::filesystem::absolute(std::filesystem::path(built_path).make_preferred()).string());
}

ProcessResult RunCommand(const std::string& command_line) {
  ProcessResult result;
  // cmd /c takes the first and the last quote of a line away when it begins
  // with one: a pair around the whole line is what it removes.
  std::FILE* pipe = _popen(("\"" + command_line + "\"").c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run: " + command_line);
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) result.out.append(buf, n);
  result.exit_code = _pclose(pipe);
  return result;
}
