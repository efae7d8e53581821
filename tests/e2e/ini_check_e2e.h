// End-to-end support for sstrxk-ini check: an installation tree, the check
// run there as the administrator runs it, and the ODBC configuration of the
// tests for the child process.
#ifndef SSTRXK_TESTS_E2E_INI_CHECK_E2E_H_
#define SSTRXK_TESTS_E2E_INI_CHECK_E2E_H_

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "export/catalogue/statement_catalogue.h"
#include "install_tree.h"
#include "odbc_test_config.h"

class IniCheckTest : public ::testing::Test {
 protected:
  ProcessResult Check() { return tree_.RunIni({"check", tree_.ini_file().string()}); }

  // The ODBC configuration the child processes see: the test's own drivers
  // and data source.
  void UseTestDrivers() {
    const std::filesystem::path& dir = OdbcTestConfigDirectory();
    tree_.command_environment = EnvironmentAssignment("ODBCSYSINI", dir.string()) +
                                EnvironmentAssignment("ODBCINI", (dir / "odbc.ini").string()) +
                                EnvironmentAssignment("SSTRXK_ODBC_DRIVER", "");
  }

  InstallTree tree_;
};

// The statements the check describes with `clients` client schemas: each
// system statement once, each client statement in every client's schema.
inline int StatementDescriptions(int clients) {
  int count = 0;
  for (const CatalogueStatement& statement : StatementCatalogue()) {
    count += statement.scope == StatementScope::kSystem ? 1 : clients;
  }
  return count;
}

// Each of `lines` appears in `out`, in any order.
inline void ExpectLines(const std::string& out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    EXPECT_NE(out.find(line), std::string::npos) << line << " missing in:\n" << out;
  }
}

#endif  // SSTRXK_TESTS_E2E_INI_CHECK_E2E_H_
