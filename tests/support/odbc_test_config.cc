// The ODBC configuration of a test process (see odbc_test_config.h).
#include "odbc_test_config.h"

#include <fstream>
#include <random>
#include <string>

#include "base/process_environment.h"

const char* const kSqliteOdbcDriverPath = SSTRXK_SQLITE_ODBC_DRIVER;
const char* const kPostgresOdbcDriverPath = SSTRXK_POSTGRES_ODBC_DRIVER;

namespace {

// The directory, removed when the process ends.
struct ConfigDirectory {
  ConfigDirectory() {
    std::random_device random;
    for (;;) {
      path = std::filesystem::temp_directory_path() / ("sstrxk-odbc-" + std::to_string(random()));
      if (std::filesystem::create_directory(path)) break;
    }
    std::ofstream drivers(path / "odbcinst.ini");
    drivers << "[" << kSqliteDriverName << "]\nDriver=" << kSqliteOdbcDriverPath << "\n\n";
    drivers << "[" << kPostgresDriverName << "]\nDriver=" << kPostgresOdbcDriverPath << "\n\n";
    drivers << "[" << kOracleStandInDriverName << "]\nDriver=" << kSqliteOdbcDriverPath << "\n\n";
    std::ofstream sources(path / "odbc.ini");
    sources << "[" << kSqliteDataSourceName << "]\nDriver=" << kSqliteDriverName
            << "\nDatabase=" << (path / "datasource.db").string() << "\n\n";
    drivers.close();
    sources.close();
    SetEnvironment("ODBCSYSINI", path.string().c_str());
    SetEnvironment("ODBCINI", (path / "odbc.ini").string().c_str());
  }
  ~ConfigDirectory() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

}  // namespace

const std::filesystem::path& OdbcTestConfigDirectory() {
  static ConfigDirectory directory;
  return directory.path;
}

std::filesystem::path OdbcTestDataSourceFile() { return OdbcTestConfigDirectory() / "datasource.db"; }
