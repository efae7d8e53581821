// The Oracle SQL functions of the embedded database. The statement texts of
// the system are written for Oracle; these functions, registered on the
// SQLite connection under Oracle's names, give to_char, to_date, trunc,
// last_day, add_months, mod and coalesce their Oracle meaning (they replace
// SQLite's own functions of the same name and argument count). SYSDATE and
// the "||" operator have no function syntax in Oracle, trunc of a date and
// trunc of a number cannot be told apart by their values, and Oracle's
// comparisons refuse what SQLite's accept; the statement rewriter
// (sql_rewrite.h) turns these into calls of the functions named below.
//
// Dates are day numbers (day_number.h). Numbers and dates are taken from
// INTEGER and REAL values and from texts that read as numbers; a text that
// does not is an error, as in Oracle. The empty text counts as NULL, as in
// Oracle, in and out. NULL in gives NULL out.
#ifndef SSTRXK_DB_EMBEDDED_ORACLE_FUNCTIONS_H_
#define SSTRXK_DB_EMBEDDED_ORACLE_FUNCTIONS_H_

#include <sqlite3.h>

#include <string>
#include <string_view>

#include "base/oracle_number.h"

namespace embedded {

// The current local date and time as a day number: the value of the
// environment variable kFixedDateVariable when it is set ("YYYY-MM-DD" or
// "YYYY-MM-DD HH:MM:SS"), else CurrentEnv().Now(). An unreadable value of the
// variable is an error of the statement.
inline constexpr char kSysdateFunction[] = "ora_sysdate";
inline constexpr char kFixedDateVariable[] = "SSTRXK_FIXED_DATE";

// Variadic concatenation with Oracle's NULL rule: NULL operands count as the
// empty text, and an empty result is NULL, as the empty text is in Oracle.
// Numbers are printed as Oracle prints them (OracleNumberText).
inline constexpr char kConcatFunction[] = "ora_concat";

// trunc(date): the date at midnight. The value is read as a date and time
// first (rounded to the second), so that a date before 1970, a negative day
// number, is rounded down to its own day and not toward zero to the next.
inline constexpr char kTruncDateFunction[] = "ora_trunc_date";

// ora_compare(a, b) guards the comparison of a with b: NULL when either is
// NULL or the empty text (Oracle's comparison with NULL is never true), an
// error with kInvalidNumberMessage when one is a number and the other a text
// that does not read as one (Oracle converts the text and fails), else 1.
inline constexpr char kCompareFunction[] = "ora_compare";
inline constexpr char kInvalidNumberMessage[] = "invalid number: a text that is no number compared with a number";

// Registers all functions on `db`. Returns SQLITE_OK or SQLite's error code.
int RegisterOracleFunctions(sqlite3* db);

// to_char(number, format) for formats of "0" and "9" digits: one sign
// position plus the format's width, rounded half away from zero to a whole
// number; a "0" makes its position and all positions right of it show
// digits; a number too wide gives width+1 "#" characters. Written into
// `out`, which has room for format.size() + 1 characters.
void FormatNumberPictureInto(double value, std::string_view format, char* out);

// True when `format` consists of "0" and "9" digits only (and is not empty).
bool IsNumberPicture(std::string_view format);

}  // namespace embedded

#endif  // SSTRXK_DB_EMBEDDED_ORACLE_FUNCTIONS_H_
