// The database session of a run against the embedded database: credentials
// from the enciphered configuration, the system schema, reconnect tries.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "install_tree.h"

namespace {

// What no waiting mends ends the run at once with exit 99: its reason, with
// absolute paths and the working directory, in the log and on standard
// error, then the closing line; no connect, no reconnect tries.
TEST(SessionE2E, ASiteThatNamesNoDatabaseEndsTheRunAtOnce) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> config;
    std::string reason;  // "<root>" for the tree's root
  } cases[] = {
      {"no configuration file", {}, "Konfigurationsdatei <root>/Files/Velorium.Ini nicht vorhanden"},
      {"no NET8", {{"LOGIN", "demo"}},
       "Kein Wert fuer NET8 (die Datenbank) in der Konfigurationsdatei <root>/Files/Velorium.Ini"},
#ifdef SSTRXK_HAVE_EMBEDDED
      {"no database directory", {{"NET8", "sqlite:../../nodb"}}, "Datenbankverzeichnis <root>/nodb nicht vorhanden"},
      {"no system schema file", {{"NET8", "sqlite:../../db"}}, "Schemadatei <root>/db/VLSYSTEM.db nicht vorhanden"},
#endif
  };
  for (const Case& c : cases) {
    InstallTree tree;
    for (const auto& [key, value] : c.config) tree.SetConfig(key, value);
    const std::filesystem::path root = std::filesystem::canonical(tree.root());
    std::string reason = c.reason;
    reason.replace(reason.find("<root>"), 6, root.string());
    reason = std::filesystem::path(reason).make_preferred().string() + " (Arbeitsverzeichnis " +
             (root / "work" / "run").string() + ")";
    ProcessResult r = tree.Run({"out.imp", "MND"});
    EXPECT_EQ(r.exit_code, 99) << c.what;
    EXPECT_EQ(r.err, "sstrxk: " + reason +
                         "\nsstrxk: Die Schnittstellendatei vom Dateityp 'MND' konnte nicht erstellt werden!\n")
        << c.what;
    EXPECT_EQ(tree.LogMessages(),
              (std::vector<std::string>{reason,
                                        "Die Schnittstellendatei vom Dateityp 'MND' konnte nicht erstellt werden!"}))
        << c.what;
  }
}

// Started from the wrong directory, the run finds neither its configuration
// nor its log: standard error says both.
TEST(SessionE2E, ARunFromTheWrongDirectorySaysSoOnStandardError) {
  InstallTree tree;
  tree.WriteStandardConfig();
  const std::filesystem::path root = std::filesystem::canonical(tree.root());
  // Two levels below another directory of the tree, so that what the run
  // looks for two levels up is not there.
  const std::filesystem::path elsewhere = root / "Files" / "a" / "b";
  std::filesystem::create_directories(elsewhere);
  ProcessResult r = tree.RunIn(elsewhere, {"out.imp", "MND"});
  EXPECT_EQ(r.exit_code, 99);
  const std::filesystem::path above = root / "Files";
  const std::string reason = "Konfigurationsdatei " + (above / "Files" / "Velorium.Ini").string() +
                             " nicht vorhanden (Arbeitsverzeichnis " + elsewhere.string() + ")";
  EXPECT_EQ(r.err, "sstrxk: Protokolldatei " + (above / "Velorium_php" / "log" / "sstrxk.log").string() +
                       " kann nicht geschrieben werden (Verzeichnis " + (above / "Velorium_php" / "log").string() +
                       " nicht vorhanden); die Meldungen folgen hier.\n"
                       "sstrxk: " + reason + "\n"
                       "sstrxk: Die Schnittstellendatei vom Dateityp 'MND' konnte nicht erstellt werden!\n");
  EXPECT_FALSE(std::filesystem::exists(tree.log_file()));
}

TEST(SessionE2E, OracleAliasIsNotAvailable) {
  InstallTree tree;
  tree.SetConfig("NET8", "VELO_PROD");
  tree.SetConfig("LOGIN", "velorium");
  tree.SetConfig("PASS", "x");
  EXPECT_EQ(tree.RunInProcess({"out.imp", "MND"}), 99);
  EXPECT_EQ(tree.LogMessages().at(0), "Datenbankverbindung fehlgeschlagen, Fehler: -12154");
}

}  // namespace
