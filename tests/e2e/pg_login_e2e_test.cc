// A login the database refuses, against a real server: the PostgreSQL test
// cluster of scripts/pg-test-server.sh through its ODBC driver. A site's
// Oracle account is locked after ten failed logins by default; a run with a
// wrong password must try once, say why in the log and end at once, instead
// of six logins and five minutes of waiting.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include "install_tree.h"
#include "odbc_test_config.h"

namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// The lines of the server's log that report a refused password.
int RefusedLogins() {
  std::ifstream in(Env("SSTRXK_TEST_PG_DIR") + "/server.log");
  std::string line;
  int count = 0;
  while (std::getline(in, line)) {
    if (line.find("password authentication failed") != std::string::npos) ++count;
  }
  return count;
}

class PgLoginE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (Env("SSTRXK_TEST_PG_PORT").empty()) {
      if (!Env("SSTRXK_TEST_PG_REQUIRED").empty()) FAIL() << "no test server: SSTRXK_TEST_PG_PORT is not set";
      GTEST_SKIP() << "no test server; scripts/test.sh starts one (scripts/pg-test-server.sh)";
    }
    ASSERT_NE(*kPostgresOdbcDriverPath, '\0')
        << "the PostgreSQL ODBC driver (odbc-postgresql) is not installed";
    // The child process finds the test drivers through ODBCSYSINI, which
    // this sets in the environment it inherits.
    OdbcTestConfigDirectory();
    tree.SetConfig("NET8", "odbc:Driver={" + std::string(kPostgresDriverName) + "};Server=127.0.0.1;Port=" +
                               Env("SSTRXK_TEST_PG_PORT") + ";Database=postgres");
    tree.SetConfig("LOGIN", Env("SSTRXK_TEST_PG_USER"));
  }

  InstallTree tree;
};

TEST_F(PgLoginE2E, AWrongPasswordIsTriedOnceAndEndsTheRunAtOnce) {
  tree.SetConfig("PASS", "not-" + Env("SSTRXK_TEST_PG_PASSWORD"));
  const int refused_before = RefusedLogins();
  const auto start = std::chrono::steady_clock::now();
  ProcessResult r = tree.Run({"mnd.imp", "MND"});
  const auto seconds =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
  EXPECT_EQ(r.exit_code, 99);
  EXPECT_LT(seconds.count(), 30);  // no reconnect waits of a minute each
  EXPECT_EQ(RefusedLogins() - refused_before, 1);
  const std::vector<std::string> log = tree.LogMessages();
  ASSERT_EQ(log.size(), 4u);
  // The server's words follow the status (never the password).
  EXPECT_EQ(log[1].rfind("Datenbankmeldung: ", 0), 0u) << log[1];
  EXPECT_NE(log[1].find("password authentication failed"), std::string::npos) << log[1];
  EXPECT_EQ(log[1].find(Env("SSTRXK_TEST_PG_PASSWORD")), std::string::npos);
  EXPECT_EQ(tree.LogMessagesWithoutNotes(),
            (std::vector<std::string>{
                "Datenbankverbindung fehlgeschlagen, Fehler: -1017",
                "Anmeldung an der Datenbank abgewiesen (RC: -1017): Benutzer, Passwort und "
                "Konto pruefen. Kein weiterer Versuch, damit das Konto nicht gesperrt wird.",
                "Die Schnittstellendatei vom Dateityp 'MND' konnte auf Grund von DB-Verbindungproblemen nicht "
                "erstellt werden."}));
  EXPECT_EQ(r.err,
            "sstrxk: Die Schnittstellendatei vom Dateityp 'MND' konnte auf Grund von DB-Verbindungproblemen nicht "
            "erstellt werden.\n");
  EXPECT_TRUE(InstallTree::LeftNoFile(tree.work() / "mnd.imp"));
}

}  // namespace
