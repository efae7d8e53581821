// The ODBC configuration of a test process (see odbc_test_config.h).
#include "odbc_test_config.h"

#include <fstream>
#include <random>
#include <string>

#include "base/process_environment.h"
#include "db/odbc/odbc_backend.h"

// Paths set by the build's macros; an empty text means the driver was not found.
const char* const kSqliteOdbcDriverPath = SSTRXK_SQLITE_ODBC_DRIVER;
const char* const kPostgresOdbcDriverPath = SSTRXK_POSTGRES_ODBC_DRIVER;
const char* const kScriptedOdbcDriverPath = SSTRXK_SCRIPTED_ODBC_DRIVER;

#ifdef SSTRXK_ODBC_TEST_CONFIG_DIR

// Written by the build (tests/support/CMakeLists.txt).
const std::filesystem::path& OdbcTestConfigDirectory() {
  // Under this macro the build has already written the configuration, so nothing is written here.
  static const std::filesystem::path directory(SSTRXK_ODBC_TEST_CONFIG_DIR);
  return directory;
}

#else

namespace {

// The directory, removed when the process ends.
struct ConfigDirectory {
  ConfigDirectory() {
    std::random_device random;
    for (;;) {
      // Draws random names until create_directory makes a new one; it returns false for a name
      // that already exists.
      path = std::filesystem::temp_directory_path() / ("sstrxk-odbc-" + std::to_string(random()));
      if (std::filesystem::create_directory(path)) break;
    }
    std::ofstream drivers(path / "odbcinst.ini");
    drivers << "[" << kSqliteDriverName << "]\nDriver=" << kSqliteOdbcDriverPath << "\n\n";
    drivers << "[" << kPostgresDriverName << "]\nDriver=" << kPostgresOdbcDriverPath << "\n\n";
    drivers << "[" << kOracleStandInDriverName << "]\nDriver=" << kSqliteOdbcDriverPath << "\n\n";
    // The scripted driver is registered only when the build gave its path.
    if (*kScriptedOdbcDriverPath != '\0') {
      drivers << "[" << kScriptedOracleDriverName << "]\nDriver=" << kScriptedOdbcDriverPath << "\n\n";
    }
    std::ofstream sources(path / "odbc.ini");
    sources << "[" << kSqliteDataSourceName << "]\nDriver=" << kSqliteDriverName
            << "\nDatabase=" << (path / "datasource.db").string() << "\n\n";
    // Both files are closed, and so complete, before the variables point the driver manager at
    // them.
    drivers.close();
    sources.close();
    SetEnvironment("ODBCSYSINI", path.string().c_str());
    SetEnvironment("ODBCINI", (path / "odbc.ini").string().c_str());
  }
  ~ConfigDirectory() {
    std::error_code ec;
    // The error code keeps cleanup at process exit from throwing.
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

}  // namespace

const std::filesystem::path& OdbcTestConfigDirectory() {
  // Built on first call and destroyed at exit. Every ODBC-using path calls this first, so the
  // configuration exists before unixODBC reads ODBCSYSINI.
  static ConfigDirectory directory;
  return directory.path;
}

#endif

std::filesystem::path OdbcTestDataSourceFile() { return OdbcTestConfigDirectory() / "datasource.db"; }

std::filesystem::path NewOdbcTestDirectory(const std::string& prefix) {
#ifdef SSTRXK_ODBC_TEST_CONFIG_DIR
  // Under this macro, new directories go beside the configuration, on a path the host side reads
  // as well.
  const std::filesystem::path parent = OdbcTestConfigDirectory();
#else
  const std::filesystem::path parent = std::filesystem::temp_directory_path();
#endif
  std::random_device random;
  for (;;) {
    std::filesystem::path path = parent / (prefix + std::to_string(random()));
    if (std::filesystem::create_directory(path)) return path;
  }
}

std::string DriverPath(const std::filesystem::path& path) { return path.generic_string(); }

std::string CreateSqliteFile(const std::filesystem::path& path, const std::string& script) {
  // Forces the configuration and its variables into place before the first ODBC call below.
  OdbcTestConfigDirectory();
  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
  SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
  SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
  // Connects through the driver name, not the data source, so any file path works.
  std::string connect = std::string("Driver={") + kSqliteDriverName + "};Database=" + DriverPath(path);
  std::string error;
  SQLRETURN rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR*>(connect.data()), SQL_NTS, nullptr, 0,
                                  nullptr, SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(rc)) {
    error = "cannot connect: " + odbc::FirstDiagnostic(SQL_HANDLE_DBC, dbc).text;
  } else {
    std::size_t start = 0;
    while (error.empty() && start < script.size()) {
      // Splits at every ';'. Blank pieces, such as the one after a final ';', are skipped, and the
      // loop stops at the first failing statement.
      std::size_t end = script.find(';', start);
      if (end == std::string::npos) end = script.size();
      std::string statement = script.substr(start, end - start);
      start = end + 1;
      if (statement.find_first_not_of(" \r\n\t") == std::string::npos) continue;
      SQLHSTMT stmt = SQL_NULL_HSTMT;
      SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt);
      if (!SQL_SUCCEEDED(SQLExecDirect(stmt, reinterpret_cast<SQLCHAR*>(statement.data()), SQL_NTS))) {
        error = statement + ": " + odbc::FirstDiagnostic(SQL_HANDLE_STMT, stmt).text;
      }
      SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    }
    // Disconnects only after a successful connect; both handles are freed either way.
    SQLDisconnect(dbc);
  }
  SQLFreeHandle(SQL_HANDLE_DBC, dbc);
  SQLFreeHandle(SQL_HANDLE_ENV, env);
  return error;
}
