// InstallTree's embedded database (see install_tree.h): only in builds that
// have it.
#include <stdexcept>

#include "install_tree.h"
#include "sql_script.h"

void InstallTree::RunSql(const std::string& schema, const std::string& sql) {
  std::string error;
  if (!RunSqlScript(db() / (schema + ".db"), sql, &error)) throw std::runtime_error("SQL failed: " + error);
}
