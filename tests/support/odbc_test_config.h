// The ODBC driver manager's configuration for the tests of one process, in a
// temporary directory: an odbcinst.ini naming the drivers and an odbc.ini
// naming one data source. ODBCSYSINI and ODBCINI point there, so a test
// never depends on what the machine has registered. unixODBC reads
// ODBCSYSINI once per process, so there is one such configuration per
// process, written in full before the first ODBC call.
#ifndef SSTRXK_TESTS_SUPPORT_ODBC_TEST_CONFIG_H_
#define SSTRXK_TESTS_SUPPORT_ODBC_TEST_CONFIG_H_

#include <filesystem>

// The driver library paths found when the build was configured; empty when
// the driver is not installed.
extern const char* const kSqliteOdbcDriverPath;
extern const char* const kPostgresOdbcDriverPath;

// The drivers the configuration names: Debian's SQLite and PostgreSQL ODBC
// drivers, and the SQLite driver once more under a name that begins with
// "Oracle", standing in for Oracle's driver.
inline constexpr char kSqliteDriverName[] = "SQLite3 sstrxk test";
inline constexpr char kPostgresDriverName[] = "PostgreSQL sstrxk test";
inline constexpr char kOracleStandInDriverName[] = "Oracle stand-in (SQLite3)";

// The data source: the SQLite driver on OdbcTestDataSourceFile().
inline constexpr char kSqliteDataSourceName[] = "sstrxk_sqlite";

// Writes the configuration (once per process) and returns its directory.
const std::filesystem::path& OdbcTestConfigDirectory();

// The SQLite file the data source names; a test creates it.
std::filesystem::path OdbcTestDataSourceFile();

#endif  // SSTRXK_TESTS_SUPPORT_ODBC_TEST_CONFIG_H_
