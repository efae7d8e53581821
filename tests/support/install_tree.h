// InstallTree: a temporary installation of the product for end-to-end tests:
//   <root>/Files/Velorium.Ini       configuration (written with sstrxk-ini)
//   <root>/Velorium_php/log/        run log
//   <root>/db/<SCHEMA>.db           embedded database
//   <root>/work/run/                working directory, two levels down
// It runs the built sstrxk there, as a process or in this process. The
// processes start through the platform's shell (command_posix.cc,
// command_windows.cc: sh, or cmd under Windows).
#ifndef SSTRXK_TESTS_SUPPORT_INSTALL_TREE_H_
#define SSTRXK_TESTS_SUPPORT_INSTALL_TREE_H_

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "fake_env.h"

struct ProcessResult {
  int exit_code = -1;
  std::string out;  // standard output
  std::string err;  // standard error, where InstallTree ran it
};

class InstallTree {
 public:
  InstallTree();
  ~InstallTree();
  InstallTree(const InstallTree&) = delete;
  InstallTree& operator=(const InstallTree&) = delete;

  // Writes a configuration record with sstrxk-ini, the value on its
  // standard input.
  void SetConfig(const std::string& key, const std::string& value);
  // The usual three records: alias of <root>/db relative to the working
  // directory, login and password.
  void WriteStandardConfig();

#ifdef SSTRXK_HAVE_EMBEDDED
  // Creates <root>/db/<schema>.db (if needed) and runs `sql` on it.
  void RunSql(const std::string& schema, const std::string& sql);
  // The demo's site: the usual configuration, the sample database built
  // from `sample_dir`, its balance mapping file in the working directory
  // and its premium file in <root>/transfer/KWPL. False, with the reason
  // in `error`, when the database cannot be built.
  bool LaySampleSite(const std::filesystem::path& sample_dir, std::string* error);
#endif

  // Runs the built sstrxk in the working directory with `args`; the fixed
  // date goes into SSTRXK_FIXED_DATE.
  ProcessResult Run(const std::vector<std::string>& args,
                    const std::string& fixed_date = "2024-06-17 09:00:00");
  // The same in `directory`, as a scheduler started from elsewhere would.
  ProcessResult RunIn(const std::filesystem::path& directory, const std::vector<std::string>& args,
                      const std::string& fixed_date = "2024-06-17 09:00:00");

  // Runs the built sstrxk-ini in the working directory with `args`.
  ProcessResult RunIni(const std::vector<std::string>& args);
  // The same with `input` on a pipe to its standard input.
  ProcessResult RunIniWithInput(const std::vector<std::string>& args, const std::string& input);

  // Variable assignments (EnvironmentAssignment) put before the commands
  // Run and RunIni start, for what a child process alone must see.
  std::string command_environment;

  // Runs the program in this process (waits recorded, not slept): for the
  // paths that retry. Messages go to the log file unless "/D" is given.
  int RunInProcess(const std::vector<std::string>& args,
                   const std::string& fixed_date = "2024-06-17 09:00:00");

  std::string ReadFile(const std::filesystem::path& path) const;
  // True when a failed run left nothing for `final_path`: no file under the
  // name, and no staged file beside it.
  static bool LeftNoFile(const std::filesystem::path& final_path);
  std::string Log() const { return ReadFile(log_file()); }
  // The log's messages without their time stamps, one per entry.
  std::vector<std::string> LogMessages() const;
  // The same without the database's words ("Datenbankmeldung: ..."), which
  // follow each failure status: for tests about the other messages.
  std::vector<std::string> LogMessagesWithoutNotes() const;

  // Waits, console output and standard error of the last in-process run.
  std::vector<long> waits;
  std::string console;
  std::string errors;
  // File faults for the next in-process runs, limited to the paths
  // `fault_scope` accepts (all when unset), and the calls counted by the
  // last one (FakeEnv).
  CallFault append_fault;
  CallFault sync_fault;
  CallFault close_fault;
  CallFault read_fault;
  CallFault rename_fault;
  std::function<bool(const std::string& path)> fault_scope;

  std::filesystem::path root() const { return root_; }
  std::filesystem::path work() const { return root_ / "work" / "run"; }
  std::filesystem::path db() const { return root_ / "db"; }
  std::filesystem::path log_file() const { return root_ / "Velorium_php" / "log" / "sstrxk.log"; }
  std::filesystem::path ini_file() const { return root_ / "Files" / "Velorium.Ini"; }

 private:
  ProcessResult RunCapturingErrors(const std::string& command);

  std::filesystem::path root_;
};

// The log of a run of `type` whose connection failed with `status`, and so
// did each of its five reconnect tries.
std::vector<std::string> ReconnectFailureMessages(long status, const std::string& type);

// The log's reason for a file that could not be opened because the
// directory of `absolute_path` is missing.
std::string MissingDirectory(const std::string& absolute_path);

// Pads `text` with blanks to `width` (never cuts): one field of a record.
std::string Field(const std::string& text, std::size_t width);

// Runs a shell command line; returns its exit code and standard output
// (under Windows with its line ends as "\n", as the C runtime reads a pipe).
ProcessResult RunCommand(const std::string& command_line);

// Quotes an argument for the shell, and for the C runtime's reading of the
// command line under Windows.
std::string ShellQuote(const std::string& arg);

// The start of a command line that runs the rest in `directory`.
std::string InDirectory(const std::filesystem::path& directory);

// The part of a command line before a program that runs it with
// `environment` (EnvironmentAssignment) and the bytes of `file` piped to
// its standard input.
std::string PipedFrom(const std::filesystem::path& file, const std::string& environment);

// The part of a command line that sets `name` to `value` for the command
// that follows it.
std::string EnvironmentAssignment(const std::string& name, const std::string& value);

// A built program's path as the shell takes it.
std::string ProgramPath(const char* built_path);

#endif  // SSTRXK_TESTS_SUPPORT_INSTALL_TREE_H_
