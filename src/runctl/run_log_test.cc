// The run log: line format, rotation past the threshold, debug mode.
#include "runctl/run_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fake_env.h"
#include "runctl/run_state.h"
#include "file_contents.h"

#ifdef _WIN32
#include <process.h>
#endif

namespace fs = std::filesystem;

namespace {

class RunLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRunState();
    dir = fs::temp_directory_path() / ("sstrxk_log_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    log = dir / "sstrxk.log";
    old = dir / "sstrxk.old";
    SetLogFileNames(log.string(), old.string());
  }
  void TearDown() override {
    fs::remove_all(dir);
    ResetRunState();
  }

  void MakeFile(const fs::path& p, std::size_t size, char fill) {
    std::ofstream out(p, std::ios::binary);
    out << std::string(size, fill);
  }

  FakeEnv env;  // clock at 2024-06-15 08:30:05
  fs::path dir, log, old;
};

TEST_F(RunLogTest, AppendsTimeStampedLinesWithCrLf) {
  WriteLog("Import a fertig.");
  LogMessage("Fehler in Fkt. %s(). RC: %ld", "SQLOpen112Mnd", -942L);
  EXPECT_EQ(ReadWholeFile(log),
            "2024-06-15 08:30:05 Import a fertig.\r\n"
            "2024-06-15 08:30:05 Fehler in Fkt. SQLOpen112Mnd(). RC: -942\r\n");
}

// A run whose log cannot be written still leaves its words where a
// scheduler keeps them: one notice with the reason, then every line.
TEST_F(RunLogTest, ALogThatCannotBeWrittenSendsItsLinesToStandardError) {
  const fs::path missing = dir / "missing" / "sstrxk.log";
  SetLogFileNames(missing.string(), old.string());
  WriteLog("erste");
  LogMessage("zweite %d", 2);
  EXPECT_EQ(env.errors, "sstrxk: Protokolldatei " + missing.lexically_normal().string() +
                            " kann nicht geschrieben werden (Verzeichnis " +
                            (dir / "missing").lexically_normal().string() +
                            " nicht vorhanden); die Meldungen folgen hier.\n"
                            "sstrxk: erste\n"
                            "sstrxk: zweite 2\n");
  EXPECT_FALSE(fs::exists(missing));

  env.errors.clear();
  SetLogFileNames(log.string(), old.string());
  WriteLog("dritte");
  EXPECT_EQ(env.errors, "");  // a log that can be written keeps its lines
}

TEST_F(RunLogTest, RotatesWhenTheWriteCrossesTheThreshold) {
  MakeFile(log, kLogRotateBytes - 60, 'a');
  MakeFile(old, 10, 'o');  // an older generation is replaced
  std::string message(100, 'm');
  WriteLog(message.c_str());
  EXPECT_EQ(fs::file_size(log), 0u);
  std::string rotated = ReadWholeFile(old);
  EXPECT_EQ(rotated.size(), kLogRotateBytes - 60 + 19 + 1 + 100 + 2);
  EXPECT_EQ(rotated.substr(rotated.size() - 122), "2024-06-15 08:30:05 " + message + "\r\n");
  EXPECT_EQ(rotated[0], 'a');
}

TEST_F(RunLogTest, ExactlyAtTheThresholdIsNotRotated) {
  MakeFile(log, kLogRotateBytes - 23, 'a');  // "stamp x\r\n" is 23 bytes
  WriteLog("x");
  EXPECT_EQ(fs::file_size(log), static_cast<std::uintmax_t>(kLogRotateBytes));
  EXPECT_FALSE(fs::exists(old));
  WriteLog("y");  // now more than the threshold
  EXPECT_TRUE(fs::exists(old));
  EXPECT_EQ(fs::file_size(log), 0u);
}

TEST_F(RunLogTest, MissingLogDirectoryLosesTheMessageQuietly) {
  SetLogFileNames((dir / "missing" / "sstrxk.log").string(), old.string());
  WriteLog("lost");
  EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(RunLogTest, DebugModePrintsWithoutStampAndLeavesTheFileAlone) {
  SetDebugFlag(true);
  WriteLog("Importdatei : x fuellen...");
  EXPECT_EQ(env.console, "Importdatei : x fuellen...\n");
  EXPECT_FALSE(fs::exists(log));
}

TEST_F(RunLogTest, DatabaseNoteFollowsTheMessageThatReportsItsStatusOnce) {
  SetDebugFlag(true);
  SetDatabaseNote(-12541, "ORA-12541: TNS:no listener");
  WriteLog("Importdatei : x fuellen...");                       // no status
  WriteLog("Fehler in Fkt. SQLFetchX(). RC: -125410");          // another number
  WriteLog("Datenbankverbindung fehlgeschlagen, Fehler: -12541");
  WriteLog("Fehler dbConnect(dbReconnect)! RC: -12541 Versuch-Nr.: 1");  // shown once only
  EXPECT_EQ(env.console,
            "Importdatei : x fuellen...\n"
            "Fehler in Fkt. SQLFetchX(). RC: -125410\n"
            "Datenbankverbindung fehlgeschlagen, Fehler: -12541\n"
            "Datenbankmeldung: ORA-12541: TNS:no listener\n"
            "Fehler dbConnect(dbReconnect)! RC: -12541 Versuch-Nr.: 1\n");
}

// Scheduled runs never use /D: the log carries the database's words too, on
// a line of their own and as one line, whatever breaks the driver's
// message holds.
TEST_F(RunLogTest, DatabaseNoteFollowsItsStatusInTheLogFileAsOneLine) {
  SetDatabaseNote(-942, "ORA-00942: table or view does not exist\r\n2024-01-01 00:00:00 Import x fertig.");
  WriteLog("Fehler in Fkt. SQLOpen112Mnd(). RC: -942");
  WriteLog("Fehler in Fkt. SQLOpen112Mnd(). RC: -942");  // once only
  EXPECT_EQ(ReadWholeFile(log),
            "2024-06-15 08:30:05 Fehler in Fkt. SQLOpen112Mnd(). RC: -942\r\n"
            "2024-06-15 08:30:05 Datenbankmeldung: ORA-00942: table or view does not exist  2024-01-01 00:00:00 "
            "Import x fertig.\r\n"
            "2024-06-15 08:30:05 Fehler in Fkt. SQLOpen112Mnd(). RC: -942\r\n");
}

// Starts the log writer once for each argument list, all at once, and waits
// for them; true when every one exited with 0.
bool RunLogWritersAtOnce(const std::vector<std::vector<std::string>>& writers) {
#ifdef _WIN32
  // No shell: _spawnv, with arguments that need no quotes.
  std::vector<intptr_t> children;
  for (const std::vector<std::string>& args : writers) {
    std::vector<const char*> argv{SSTRXK_LOG_WRITER};
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);
    children.push_back(_spawnv(_P_NOWAIT, SSTRXK_LOG_WRITER, argv.data()));
  }
  bool ok = true;
  for (intptr_t child : children) {
    int status = -1;
    ok = child != -1 && _cwait(&status, child, 0) != -1 && status == 0 && ok;
  }
  return ok;
#else
  std::string command;
  for (const std::vector<std::string>& args : writers) {
    command += std::string("'") + SSTRXK_LOG_WRITER + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " & ";
  }
  return std::system((command + "wait").c_str()) == 0;
#endif
}

// Four processes log at once, crossing the threshold about together. Their
// lines come to less than two generations, so after the one rotation the
// previous log and the log hold every line of every writer, in order; a
// second rotation by a writer that saw the old size would have replaced the
// full previous log with a line or two.
TEST_F(RunLogTest, FourProcessesLoggingAcrossARotationLoseNoLine) {
  constexpr long kLines = 500;  // about 48 bytes each, 96 KB in all
  constexpr long kRotateBytes = 64 * 1024;
  std::vector<std::vector<std::string>> writers;
  for (int writer = 0; writer < 4; ++writer) {
    writers.push_back({log.string(), std::to_string(writer), std::to_string(kLines), std::to_string(kRotateBytes)});
  }
  ASSERT_TRUE(RunLogWritersAtOnce(writers));

  ASSERT_TRUE(fs::exists(old));
  EXPECT_GT(static_cast<long>(fs::file_size(old)), kRotateBytes);
  std::istringstream lines(ReadWholeFile(old) + ReadWholeFile(log));
  std::vector<long> next(4, 0);  // each writer's next line number
  for (std::string line; std::getline(lines, line);) {
    int writer = -1;
    long n = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "%*s %*s writer %d line %ld", &writer, &n), 2) << line;
    ASSERT_TRUE(writer >= 0 && writer < 4) << line;
    EXPECT_EQ(n, next[writer]) << "writer " << writer << ": a line is missing before " << line;
    next[writer] = n + 1;
  }
  EXPECT_EQ(next, std::vector<long>(4, kLines));
}

TEST(RunLogNames, TwoLevelsUpInTheProductsLogDirectory) {
  SetLogFileNames();
  fs::path expected = fs::path("..") / ".." / "Velorium_php" / "log";
  EXPECT_EQ(LogFileName(), (expected / "sstrxk.log").string());
  EXPECT_EQ(PreviousLogFileName(), (expected / "sstrxk.old").string());
}

}  // namespace
