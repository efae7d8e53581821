// The schema and statement probes of sstrxk-ini check (see
// statement_probe.h).
#include "ini/statement_probe.h"

#include <cstdio>

#include "db/client_cursor.h"
#include "db/sql_hlp.h"
#include "db/sql_runtime.h"
#include "export/catalogue/statement_catalogue.h"
#include "export/common/schema_statement.h"
#include "ini/check_step.h"

namespace {

constexpr char kClientsStep[] = "clients";
constexpr char kStatementsStep[] = "statements";

// The database's words for a failed schema switch. A name that is no
// identifier is refused before it reaches the database, which says nothing.
std::string SwitchWords(long status) {
  if (status == sql::kInvalidName) return "the schema name is no identifier";
  return std::string(sql::LastMessage());
}

// Every row of the client cursor, as the per-client exports walk it.
bool ReadClients(std::ostream& out, std::vector<ClientRow>& clients) {
  sql::Cursor cursor;
  long status = SQLOpenVls112Mnd(cursor);
  while (status == sql::kOk) {
    ClientRow client;
    status = SQLFetchVls112Mnd(cursor, client);
    if (status == sql::kOk) clients.push_back(client);
  }
  std::string words(sql::LastMessage());
  SQLCloseVls112Mnd(cursor);
  if (status == sql::kNoData) return true;
  if (status == sql::kValueTooLong) {
    words = "a client's licence, number or site is longer than 5 characters, or its schema longer than 20";
  }
  Step(out, kClientsStep, Failed(status), words);
  return false;
}

std::string VersionText(double version) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", version);
  return text;
}

struct Tally {
  int described = 0;
  int missing = 0;  // absent, and the exports go on without it
  int failed = 0;
};

// The line of a statement that could not be described: soft when the
// exports do without its table or column.
void ReportStatement(std::ostream& out, const CatalogueStatement& statement, const char* schema, long status,
                     double product_version, Tally& tally) {
  const std::string where = std::string(statement.name) + " in " + schema;
  const std::string words(sql::LastMessage());
  if (sql::IsAbsence(status) && product_version < statement.from_version) {
    ++tally.missing;
    Step(out, kStatementsStep,
         where + " missing, not read below product version " + VersionText(statement.from_version) +
             " (this database: " + VersionText(product_version) + ")",
         words);
  } else if (sql::IsAbsence(status) && statement.optional()) {
    ++tally.missing;
    Step(out, kStatementsStep,
         where + " missing, the export goes on without it (" + statement.when_missing + ")", words);
  } else {
    ++tally.failed;
    Step(out, kStatementsStep, where + " " + Failed(status), words);
  }
}

// Switches to `schema` and describes the statements of `scope` there, the
// schema filled into their texts as the exports fill it.
void DescribeIn(std::ostream& out, const char* schema, StatementScope scope, double product_version,
                Tally& tally) {
  long status = dbSetSchema(schema);
  if (status != sql::kOk) {
    ++tally.failed;
    Step(out, kStatementsStep, std::string("schema ") + schema + " " + Failed(status), SwitchWords(status));
    return;
  }
  std::string text;
  std::vector<sql::ColumnDescription> columns;
  for (const CatalogueStatement& statement : StatementCatalogue()) {
    if (statement.scope != scope) continue;
    status = BuildSchemaStatement(statement.text, schema, text);
    if (status == sql::kOk) status = sql::Describe(text, statement.single_row, columns);
    if (status == sql::kOk) {
      ++tally.described;
    } else {
      ReportStatement(out, statement, schema, status, product_version, tally);
    }
  }
}

}  // namespace

bool ProbeClients(std::ostream& out, std::vector<std::string>& schemas) {
  std::vector<ClientRow> clients;
  if (!ReadClients(out, clients)) return false;
  int failed = 0;
  std::string names;
  for (const ClientRow& client : clients) {
    long status = dbSetSchema(client.schema.c_str());
    if (status != sql::kOk) {
      ++failed;
      Step(out, kClientsStep,
           std::string("client ") + client.number.c_str() + " (" + client.schema.c_str() + ") " +
               Failed(status),
           SwitchWords(status));
      continue;
    }
    schemas.emplace_back(client.schema.c_str());
    names += (names.empty() ? "" : ", ") + schemas.back();
  }
  const std::string count = std::to_string(clients.size());
  if (failed > 0) {
    Step(out, kClientsStep,
         "FAILED, " + std::to_string(failed) + " of " + count + " client schemas cannot be switched to");
    return false;
  }
  Step(out, kClientsStep,
       clients.empty() ? std::string("OK, 0: no client takes part, the per-client files stay empty")
                       : "OK, " + count + " (" + names + ")");
  return true;
}

bool ProbeStatements(std::ostream& out, const std::vector<std::string>& schemas, double product_version) {
  Tally tally;
  DescribeIn(out, kSystemSchema, StatementScope::kSystem, product_version, tally);
  for (const std::string& schema : schemas) {
    DescribeIn(out, schema.c_str(), StatementScope::kClient, product_version, tally);
  }
  dbSetSchema(kSystemSchema);
  if (tally.failed > 0) {
    const int total = tally.described + tally.missing + tally.failed;
    Step(out, kStatementsStep,
         "FAILED, " + std::to_string(tally.failed) + " of " + std::to_string(total) + " failed");
    return false;
  }
  std::string outcome = "OK, " + std::to_string(tally.described) + " described";
  if (tally.missing > 0)
    outcome += ", " + std::to_string(tally.missing) + " missing that the exports go on without";
  Step(out, kStatementsStep, outcome);
  return true;
}
