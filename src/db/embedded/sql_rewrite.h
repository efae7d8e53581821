// The rewriting of Oracle statement texts into SQLite statement texts. The
// system's statements are written for Oracle and run on the embedded
// database unchanged; where SQLite would read the same text with another
// meaning, the text is rewritten token by token before it is prepared:
//
// - a qualifier "temp." or "main." that names a database to SQLite (in
//   temp.T or temp.T.C) is renamed to a database that is never there: these
//   are the connection's own databases, not schemas;
// - the empty text '' becomes NULL, which it is in Oracle;
// - SYSDATE and CURRENT_DATE (bare words in Oracle) become a call of the
//   clock function (oracle_functions.h);
// - trunc of a date (the clock, a date function or trunc of a date, give or
//   take numbers) becomes a call of the date trunc, which rounds a date
//   before 1970 down to its day where the number trunc would cut toward
//   zero;
// - each chain "a || b || c" becomes a call of the concatenation function,
//   which keeps Oracle's rule that NULL || 'x' is 'x'. Its operands are
//   primary expressions: a (qualified) name, a literal, a bind variable, a
//   function call or a parenthesised expression;
// - every "/" becomes "*1.0/", because Oracle divides exactly (90/60 = 1.5)
//   and SQLite divides integers as integers;
// - in a comparison (=, <>, !=, <, <=, >, >=) an operand that Oracle sees
//   as a number (a numeric literal, or an expression with a top-level
//   + - * /) is wrapped as CAST((...) AS NUMERIC): SQLite then converts the
//   other side to a number as Oracle's implicit conversion would, so that
//   to_char(d,'YYYY') >= to_char(SYSDATE,'YYYY') - 1 compares years as
//   numbers;
// - each comparison "a op b" becomes "(ora_compare(a, b) AND a op b)": the
//   guard fails a text that is no number compared with a number, and keeps
//   a comparison with a stored empty text from being true;
// - "x IS [NOT] NULL" becomes "NULLIF(x, '') IS [NOT] NULL";
// - identifiers with "#" or "$" (legal in Oracle) are double-quoted.
//
// String literals, quoted identifiers and comments are never rewritten.
#ifndef SSTRXK_DB_EMBEDDED_SQL_REWRITE_H_
#define SSTRXK_DB_EMBEDDED_SQL_REWRITE_H_

#include <string>
#include <string_view>
#include <vector>

#include "db/sql_text.h"

namespace embedded {

// The tokenizer is the one all backends share.
using sql::Token;
using sql::TokenKind;
using sql::Tokenize;
using sql::RemoveIntoClause;

// The SQLite text of the Oracle statement text `oracle_sql`.
std::string RewriteOracleSql(std::string_view oracle_sql);

// The names that stand as qualifiers in `sql` ("X" of X.name, not the "T" of
// X.T.C), upper-cased, each once, in order of appearance. Only names that are
// identifiers in the sense of IsIdentifierName are listed.
std::vector<std::string> Qualifiers(std::string_view sql);

// Every name in `sql` (identifiers and quoted identifiers, keywords
// included), upper-cased, each once: a superset of the tables and views the
// statement names, qualified or not.
std::vector<std::string> Names(std::string_view sql);

// True when `name` is a letter followed by letters, digits, "_", "$" or
// "#" (ASCII letters): the names that may stand in a statement text as a
// schema name.
bool IsIdentifierName(std::string_view name);

// True for TEMP and MAIN in any letter case: SQLite's names for the
// connection's own databases, which no schema may take.
bool IsInternalDatabaseName(std::string_view name);

// `name` with ASCII letters upper-cased.
std::string UpperAscii(std::string_view name);

}  // namespace embedded

#endif  // SSTRXK_DB_EMBEDDED_SQL_REWRITE_H_
