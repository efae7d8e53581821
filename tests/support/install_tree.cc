// InstallTree (see install_tree.h).
#include "install_tree.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/process_environment.h"
#include "fake_env.h"
#include "log_messages.h"
#include "program/dispatch.h"
#include "program/run_control.h"
#include "runctl/run_state.h"
#include "runctl/staged_files.h"
#include "file_contents.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// An empty text unsets the variable rather than setting it to "", so the run sees no fixed date.
void SetFixedDate(const std::string& fixed_date) {
  if (fixed_date.empty()) {
    UnsetEnvironment("SSTRXK_FIXED_DATE");
  } else {
    SetEnvironment("SSTRXK_FIXED_DATE", fixed_date.c_str());
  }
}

}  // namespace

namespace {

// Appends each argument, quoted, after a blank.
void AppendArguments(std::string& command, const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    command += ' ';  // appended one by one: " " + ... trips a false -Wrestrict of GCC 12
    command += ShellQuote(a);
  }
}

}  // namespace

// Twelve messages in order: the first failure, then the announcement and the failure of each of
// the five tries, then the abandoned file of `type`. With status 7, try 2 yields "2. Versuch zur
// Wiederherstellung der Datenbankverbindung!" and "Fehler dbConnect(dbReconnect)! RC: 7
// Versuch-Nr.: 2".
std::vector<std::string> ReconnectFailureMessages(long status, const std::string& type) {
  const std::string code = std::to_string(status);
  std::vector<std::string> messages{"Datenbankverbindung fehlgeschlagen, Fehler: " + code};
  for (int attempt = 1; attempt <= 5; ++attempt) {
    const std::string n = std::to_string(attempt);
    messages.push_back(n + ". Versuch zur Wiederherstellung der Datenbankverbindung!");
    messages.push_back("Fehler dbConnect(dbReconnect)! RC: " + code + " Versuch-Nr.: " + n);
  }
  messages.push_back("Die Schnittstellendatei vom Dateityp '" + type +
                     "' konnte auf Grund von DB-Verbindungproblemen nicht erstellt werden.");
  return messages;
}

// The directory is normalized as the log prints it: "/r/work/run/../out/x.txt" yields "Grund:
// Verzeichnis /r/work/out nicht vorhanden".
std::string MissingDirectory(const std::string& absolute_path) {
  return "Grund: Verzeichnis " + fs::path(absolute_path).parent_path().lexically_normal().string() +
         " nicht vorhanden";
}

// "ab" at width 4 becomes "ab  "; "abcdef" at width 4 stays whole.
std::string Field(const std::string& text, std::size_t width) {
  std::string f = text;
  if (f.size() < width) f.append(width - f.size(), ' ');
  return f;
}

InstallTree::InstallTree() : root_(CreateUniqueTempDir("sstrxk_e2e_")) {
  fs::create_directories(root_ / "Files");
  fs::create_directories(root_ / "Velorium_php" / "log");
  // The working directory lies two levels below the root, which the "../../db" alias of
  // WriteStandardConfig relies on.
  fs::create_directories(work());
  fs::create_directories(db());
}

InstallTree::~InstallTree() {
  std::error_code ec;
  // Restores the owner's rights on the root first, so a test that took them away does not stop the
  // removal; the error code keeps the destructor from throwing.
  fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
  fs::remove_all(root_, ec);
}

// The value on standard input, as an administrator gives a password.
void InstallTree::SetConfig(const std::string& key, const std::string& value) {
  // A failing sstrxk-ini throws, carrying both its outputs.
  ProcessResult r = RunIniWithInput({"set", ini_file().string(), key, "-"}, value + "\n");
  if (r.exit_code != 0) throw std::runtime_error("sstrxk-ini failed: " + r.out + r.err);
}

void InstallTree::WriteStandardConfig() {
  // From <root>/work/run, "../../db" reaches <root>/db.
  SetConfig("NET8", "sqlite:../../db");
  SetConfig("LOGIN", "demo");
  SetConfig("PASS", "geheim");
}

ProcessResult InstallTree::Run(const std::vector<std::string>& args, const std::string& fixed_date) {
  return RunIn(work(), args, fixed_date);
}

ProcessResult InstallTree::RunIn(const fs::path& directory, const std::vector<std::string>& args,
                                 const std::string& fixed_date) {
  // The order is: change directory, the optional date assignment, `command_environment`, then the
  // program and its quoted arguments. With an empty `fixed_date`, the child inherits whatever
  // value this process has.
  std::string command = InDirectory(directory);
  if (!fixed_date.empty()) command += EnvironmentAssignment("SSTRXK_FIXED_DATE", fixed_date);
  command += command_environment + " " + ProgramPath(SSTRXK_BIN);
  AppendArguments(command, args);
  return RunCapturingErrors(command);
}

ProcessResult InstallTree::RunIni(const std::vector<std::string>& args) {
  std::string command = InDirectory(work()) + command_environment + " " + ProgramPath(SSTRXK_INI_BIN);
  AppendArguments(command, args);
  return RunCapturingErrors(command);
}

// The input goes through a file beside the tree's directories, one per run.
ProcessResult InstallTree::RunIniWithInput(const std::vector<std::string>& args, const std::string& input) {
  // One counter for every tree in the process, so concurrent runs never share an input file.
  static std::atomic<int> inputs{0};
  const fs::path input_file = root_ / ("stdin" + std::to_string(++inputs) + ".txt");
  // The temporary stream is flushed and closed at the end of this statement, before the command
  // reads the file.
  std::ofstream(input_file, std::ios::binary) << input;
  std::string command =
      InDirectory(work()) + PipedFrom(input_file, command_environment) + " " + ProgramPath(SSTRXK_INI_BIN);
  AppendArguments(command, args);
  ProcessResult result = RunCapturingErrors(command);
  fs::remove(input_file);
  return result;
}

// Standard error goes to a file beside the tree's directories, read into
// the result: what a scheduler would keep of the run. One file per run, as
// tests start runs side by side.
ProcessResult InstallTree::RunCapturingErrors(const std::string& command) {
  static std::atomic<int> runs{0};
  const fs::path error_file = root_ / ("stderr" + std::to_string(++runs) + ".txt");
  // The redirection is appended last, so it covers the whole command line.
  ProcessResult result = RunCommand(command + " 2>" + ShellQuote(error_file.string()));
  // Standard error is a text stream: under Windows its line ends arrive as
  // CR LF. Taken as "\n", as RunCommand takes standard output.
  const std::string bytes = ReadWholeFile(error_file);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Drops a CR only when LF follows; a lone CR is kept.
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') continue;
    result.err.push_back(bytes[i]);
  }
  fs::remove(error_file);
  return result;
}

int InstallTree::RunInProcess(const std::vector<std::string>& args, const std::string& fixed_date) {
  FakeEnv env;  // records the waits instead of sleeping them
  // The faults are copied into the FakeEnv and copied back after the run (all but `fault_scope`),
  // so tests read the call counts the run left.
  env.append_fault = append_fault;
  env.sync_fault = sync_fault;
  env.close_fault = close_fault;
  env.read_fault = read_fault;
  env.rename_fault = rename_fault;
  env.fault_scope = fault_scope;
  // Clears state left by an earlier in-process run before this one starts.
  ResetRunState();
  SetFixedDate(fixed_date);
  fs::path previous = fs::current_path();
  // The program resolves its relative paths, such as the configuration alias, from the working
  // directory, as in a separate process.
  fs::current_path(work());
  // argv[0] is fixed at "sstrxk", as the program is named from the shell.
  std::vector<const char*> argv{"sstrxk"};
  for (const std::string& a : args) argv.push_back(a.c_str());
  int code = RunProgram(static_cast<int>(argv.size()), argv.data(), ProductionDispatch());
  fs::current_path(previous);
  // Unsets the variable instead of restoring its earlier value.
  SetFixedDate("");
  waits = env.sleeps;
  console = env.console;
  errors = env.errors;
  append_fault = env.append_fault;
  sync_fault = env.sync_fault;
  close_fault = env.close_fault;
  read_fault = env.read_fault;
  rename_fault = env.rename_fault;
  return code;
}

bool InstallTree::LeftNoFile(const fs::path& final_path) {
  // The staged name comes from StagedPath, so it matches what the program writes before renaming.
  return !fs::exists(final_path) && !fs::exists(StagedPath(final_path.string().c_str()));
}

std::string InstallTree::ReadFile(const fs::path& path) const { return ReadWholeFile(path); }

std::vector<std::string> InstallTree::LogMessages() const {
  return LogMessagesOf(Log());
}

std::vector<std::string> InstallTree::LogMessagesWithoutNotes() const {
  std::vector<std::string> messages;
  for (std::string& message : LogMessages()) {
    // rfind at position 0 is a starts-with test: only messages beginning with the prefix are
    // dropped.
    if (message.rfind("Datenbankmeldung: ", 0) != 0) messages.push_back(std::move(message));
  }
  return messages;
}
