// The statement catalogue: every statement text the system runs, with where
// it runs, how it is read, and what the exports do when the database lacks
// a table or column it names. The site check (sstrxk-ini check) describes
// each text in every schema it runs in, so that a site learns of a missing
// column before a night's export fails on it; the statement tests run each
// text against the sample database.
#ifndef SSTRXK_EXPORT_CATALOGUE_STATEMENT_CATALOGUE_H_
#define SSTRXK_EXPORT_CATALOGUE_STATEMENT_CATALOGUE_H_

#include <span>

// Where a statement runs.
enum class StatementScope {
  kSystem,  // once, in VLSYSTEM: it names system tables only
  kClient,  // in each client's schema: "%s." stands for it, or an unqualified
            // lookup resolves in it while the client loop has switched there
};

struct CatalogueStatement {
  const char* name;  // the constant's name in the statement headers ("kMst")
  const char* text;
  int schemas;  // "%s." placeholders, filled with the client's schema
  int inputs;   // input bind variables (of a single-row text, after its INTO list)
  StatementScope scope;
  bool single_row;  // "select ... into :b0 ...", read with sql::SelectInto
  // What the exports do when its table or a column is missing, for the
  // administrator; nullptr when the export fails without it.
  const char* when_missing = nullptr;
  // The product version from which the exports read it; 0: at every one.
  double from_version = 0.0;

  bool optional() const { return when_missing != nullptr; }
};

// Every statement text of the system: those of db/db_statements.h and of
// each file type's <type>_sql.h.
std::span<const CatalogueStatement> StatementCatalogue();

#endif  // SSTRXK_EXPORT_CATALOGUE_STATEMENT_CATALOGUE_H_
