// The command line of the built program: usage text, invalid types, debug
// output, all without touching the log where the program must not.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/version.h"
#include "install_tree.h"

namespace {

TEST(UsageE2E, MissingArgumentsPrintBannerAndUsageAndExit90) {
  InstallTree tree;
  for (const std::vector<std::string>& args : {std::vector<std::string>{}, std::vector<std::string>{"out.imp"}}) {
    ProcessResult r = tree.Run(args);
    EXPECT_EQ(r.exit_code, 90);
    std::string expected_start = "\n" + std::string(60, '*') + "\n";
    EXPECT_EQ(r.out.substr(0, expected_start.size()), expected_start);
    EXPECT_NE(r.out.find("** Tool        : von RXK                                  **\n"), std::string::npos);
    EXPECT_NE(r.out.find("\n\nBefehlsformat: \nSSTRxk_<DBSys>.exe  <Dateiname> <Dateityp>  [/D] \n"
                         "DBSys     : Datenbanksystem\n"
                         "Dateiname : vollst\xE4ndiger Pfad und Name der Schnittstellendatei \n"
                         "Dateityp  : 20p  f. Datei MGSST20P\n"),
              std::string::npos);
    std::string expected_end =
        "/D        : DebugFlag, optional, Ausgabe von Meldungen im DOS-Fenster\n\n"
        "SSTRxk.EXE ../Transfer/Portavis/mgsst35p.imp  35p  /D  \n\n";
    ASSERT_GE(r.out.size(), expected_end.size());
    EXPECT_EQ(r.out.substr(r.out.size() - expected_end.size()), expected_end);
  }
  EXPECT_FALSE(std::filesystem::exists(tree.log_file()));
}

TEST(UsageE2E, VersionAndHelpAloneExitZeroAnyOtherSingleArgumentIs90) {
  InstallTree tree;
  const std::string usage = tree.Run({}).out;
  ASSERT_NE(usage.find("Befehlsformat: \n"), std::string::npos);
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string out;
  };
  const Case cases[] = {
      {{"--version"}, 0, "sstrxk " SSTRXK_VERSION "\n"},
      {{"--help"}, 0, usage},
      {{"-V"}, 90, usage},
      {{"--versions"}, 90, usage},
      {{"/?"}, 90, usage},
  };
  for (const Case& c : cases) {
    ProcessResult r = tree.Run(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.args[0];
    EXPECT_EQ(r.out, c.out) << c.args[0];
  }
  EXPECT_FALSE(std::filesystem::exists(tree.log_file()));
}

TEST(UsageE2E, IniToolAnswersVersionAndHelp) {
  InstallTree tree;
  ProcessResult version = tree.RunIni({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.out, "sstrxk-ini " SSTRXK_VERSION "\n");
  ProcessResult help = tree.RunIni({"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("sstrxk-ini get <file> <key> [--reveal]"), std::string::npos) << help.out;
  EXPECT_EQ(tree.RunIni({}).exit_code, 2);
}

TEST(UsageE2E, IniToolMasksThePasswordUnlessRevealed) {
  InstallTree tree;
  tree.WriteStandardConfig();
  const std::string ini = tree.ini_file().string();
  ProcessResult masked = tree.RunIni({"get", ini, "PASS"});
  EXPECT_EQ(masked.exit_code, 0);
  EXPECT_EQ(masked.out, "********\n");
  ProcessResult revealed = tree.RunIni({"get", ini, "PASS", "--reveal"});
  EXPECT_EQ(revealed.exit_code, 0);
  EXPECT_EQ(revealed.out, "geheim\n");
}

// The usage on a terminal (script(1) gives the program one) comes out as
// UTF-8 when the locale is UTF-8, and as the Windows-1252 bytes otherwise and
// on a pipe, whatever the locale.
#ifndef _WIN32
TEST(UsageE2E, ATerminalInAUtf8LocaleGetsUtf8) {
  if (RunCommand("command -v script >/dev/null 2>&1").exit_code != 0) {
    GTEST_SKIP() << "script (util-linux) is not installed";
  }
  const std::string program = ShellQuote(SSTRXK_BIN) + " --help";
  struct Case {
    std::string command;
    const char* expected;
  };
  const Case cases[] = {
      {"LC_ALL=C.UTF-8 script -qec " + ShellQuote(program) + " /dev/null", "vollst\xC3\xA4ndiger"},
      {"LC_ALL=C script -qec " + ShellQuote(program) + " /dev/null", "vollst\xE4ndiger"},
      {"LC_ALL=C.UTF-8 " + program, "vollst\xE4ndiger"},
  };
  for (const Case& c : cases) {
    ProcessResult r = RunCommand(c.command + " </dev/null");
    EXPECT_EQ(r.exit_code, 0) << c.command;
    EXPECT_NE(r.out.find(c.expected), std::string::npos) << c.command << "\n" << r.out;
    EXPECT_NE(r.out.find("Befehlsformat: "), std::string::npos) << c.command;
  }
}
#endif

#ifdef SSTRXK_HAVE_EMBEDDED
// The type is checked before the session is opened: the database (here
// none at all) is never asked.
TEST(UsageE2E, InvalidTypeIsLoggedBeforeTheSessionOpens) {
  InstallTree tree;
  tree.WriteStandardConfig();
  ProcessResult r = tree.Run({"out.imp", "abcdefghijklm"});
  EXPECT_EQ(r.exit_code, 90);
  EXPECT_EQ(tree.LogMessages(), std::vector<std::string>{"Error: Dateityp 'ABCDEFGHIJKLM' ungueltig !"});
  EXPECT_EQ(r.out, "");
}

TEST(UsageE2E, DebugModePrintsMessagesInsteadOfLogging) {
  InstallTree tree;
  tree.WriteStandardConfig();
  tree.RunSql("VLSYSTEM", "CREATE TABLE VLS112MND (MNDLIZ TEXT);");
  ProcessResult r = tree.Run({"out.imp", "xyz", "/d"});
  EXPECT_EQ(r.exit_code, 90);
  EXPECT_EQ(r.out, "Error: Dateityp 'XYZ' ungueltig !\n");
  EXPECT_FALSE(std::filesystem::exists(tree.log_file()));
}
#endif

}  // namespace
