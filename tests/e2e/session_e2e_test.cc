// The database session of a run against the embedded database: credentials
// from the enciphered configuration, the system schema, reconnect tries.
#include <gtest/gtest.h>

#include "install_tree.h"

namespace {

TEST(SessionE2E, MissingConfigurationEndsWith99AfterFiveReconnectTries) {
  InstallTree tree;  // no Velorium.Ini
  EXPECT_EQ(tree.RunInProcess({"out.imp", "MND"}), 99);
  EXPECT_EQ(tree.LogMessagesWithoutNotes(), ReconnectFailureMessages(-12154, "MND"));
  EXPECT_EQ(tree.waits, std::vector<long>(4, 60000));  // none after the last try
}

#ifdef SSTRXK_HAVE_EMBEDDED
TEST(SessionE2E, DatabaseWithoutSystemSchemaCannotBeOpened) {
  InstallTree tree;
  tree.WriteStandardConfig();  // the db directory exists but holds no VLSYSTEM.db
  EXPECT_EQ(tree.RunInProcess({"out.imp", "MND"}), 99);
  EXPECT_EQ(tree.LogMessages().at(0), "Datenbankverbindung fehlgeschlagen, Fehler: -1435");
}
#endif

TEST(SessionE2E, OracleAliasIsNotAvailable) {
  InstallTree tree;
  tree.SetConfig("NET8", "VELO_PROD");
  tree.SetConfig("LOGIN", "velorium");
  tree.SetConfig("PASS", "x");
  EXPECT_EQ(tree.RunInProcess({"out.imp", "MND"}), 99);
  EXPECT_EQ(tree.LogMessages().at(0), "Datenbankverbindung fehlgeschlagen, Fehler: -12154");
}

}  // namespace
