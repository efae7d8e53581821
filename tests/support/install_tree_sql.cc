// InstallTree's embedded database (see install_tree.h): only in builds that
// have it.
#include <filesystem>
#include <stdexcept>

#include "install_tree.h"
#include "sql_script.h"

void InstallTree::RunSql(const std::string& schema, const std::string& sql) {
  std::string error;
  // The file is <root>/db/<schema>.db; any script failure throws with the script's error text.
  if (!RunSqlScript(db() / (schema + ".db"), sql, &error)) throw std::runtime_error("SQL failed: " + error);
}

bool InstallTree::LaySampleSite(const std::filesystem::path& sample_dir, std::string* error) {
  namespace fs = std::filesystem;
  WriteStandardConfig();
  // The configuration is written before the database is built, so a failed build still leaves the
  // configuration behind.
  if (!BuildSampleDatabase(sample_dir, db(), error)) return false;
  fs::create_directories(root() / "transfer" / "KWPL");
  // copy_file with default options fails when the target exists, so a second call on the same tree
  // throws.
  fs::copy_file(sample_dir / "files" / "SaldoRXK.ini", work() / "SaldoRXK.ini");
  fs::copy_file(sample_dir / "files" / "PraemienKWPL.txt", root() / "transfer" / "KWPL" / "PraemienKWPL.txt");
  return true;
}
