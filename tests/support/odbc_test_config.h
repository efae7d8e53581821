// The ODBC driver manager's configuration for the tests of one process, in a
// temporary directory: an odbcinst.ini naming the drivers and an odbc.ini
// naming one data source. ODBCSYSINI and ODBCINI point there, so a test
// never depends on what the machine has registered. unixODBC reads
// ODBCSYSINI once per process, so there is one such configuration per
// process, written in full before the first ODBC call. Under wine the host's
// unixODBC reads the two variables only from the environment the process
// started with: there the build writes the configuration, with the data
// source a system one in ODBCSYSINI, and ctest sets that variable.
#ifndef SSTRXK_TESTS_SUPPORT_ODBC_TEST_CONFIG_H_
#define SSTRXK_TESTS_SUPPORT_ODBC_TEST_CONFIG_H_

#include <filesystem>
#include <string>

// The driver library paths found when the build was configured; empty when
// the driver is not installed.
extern const char* const kSqliteOdbcDriverPath;
extern const char* const kPostgresOdbcDriverPath;
// The scripted driver the build makes (scripted_odbc/scripted_odbc.h);
// empty where it is not built (Windows).
extern const char* const kScriptedOdbcDriverPath;

// The drivers the configuration names: Debian's SQLite and PostgreSQL ODBC
// drivers, and the SQLite driver once more under a name that begins with
// "Oracle", standing in for Oracle's driver.
inline constexpr char kSqliteDriverName[] = "SQLite3 sstrxk test";
inline constexpr char kPostgresDriverName[] = "PostgreSQL sstrxk test";
inline constexpr char kOracleStandInDriverName[] = "Oracle stand-in (SQLite3)";
// The scripted driver that answers as Oracle's does, registered last. The
// version in its name (19) is the highest of the drivers named "Oracle...",
// so a plain Oracle alias reaches it where it is built.
inline constexpr char kScriptedOracleDriverName[] = "Oracle 19 scripted";

// The data source: the SQLite driver on OdbcTestDataSourceFile().
inline constexpr char kSqliteDataSourceName[] = "sstrxk_sqlite";

// Writes the configuration (once per process) and returns its directory.
const std::filesystem::path& OdbcTestConfigDirectory();

// The SQLite file the data source names; a test creates it.
std::filesystem::path OdbcTestDataSourceFile();

// A new directory for SQLite files the driver opens: in the temporary
// directory, or under wine beside the configuration, on a path that the host
// side reads as well. The caller removes it.
std::filesystem::path NewOdbcTestDirectory(const std::string& prefix);

// The driver's form of `path`: "/" between the names, as the host side reads it.
std::string DriverPath(const std::filesystem::path& path);

// Creates the SQLite file `path` through the SQLite ODBC driver and runs the
// statements of `script`, separated by ";". Returns the driver's words on
// failure, an empty text on success.
std::string CreateSqliteFile(const std::filesystem::path& path, const std::string& script);

#endif  // SSTRXK_TESTS_SUPPORT_ODBC_TEST_CONFIG_H_
