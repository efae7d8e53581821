// SSTRxkSQL, cost-centre file (see kst.h).
#include <cstdint>
#include <cstring>
#include <string>

#include "db/sql_runtime.h"
#include "export/common/schema_statement.h"
#include "export/kst/kst.h"

namespace {

// The widest KstApz values the 7-character field holds.
constexpr std::int32_t kApzMin = -999999;
constexpr std::int32_t kApzMax = 9999999;

}  // namespace

// Walks back over trailing blanks and tabs and cuts there. For example, "K1 \t" ends with n = 2
// and becomes "K1"; any other character, such as a newline, stops the walk.
void RightTrim(char* text) {
  std::size_t n = std::strlen(text);
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\t')) --n;
  text[n] = '\0';
}

long SQL_Open_Kst(sql::Cursor& cursor, const char* schema) {
  std::string statement;
  // A non-OK status from filling in the schema, such as -903 for a name that is no identifier,
  // returns before any open.
  long status = BuildSchemaStatement(stmt::kKst, schema, statement);
  if (status != sql::kOk) return status;
  return sql::Open(cursor, statement);
}

long SQL_Fetch_Kst(sql::Cursor& cursor, KstRow& row) {
  std::int32_t apz = 0;
  std::int16_t apz_indicator = 0;
  long status = sql::Fetch(cursor, {sql::TextWithoutIndicator(row.number), sql::Text(row.text),
                                    sql::Text(row.erf), sql::Int32(apz, &apz_indicator)});
  if (status != sql::kOk) return status;
  RightTrim(row.number.data());
  RightTrim(row.text.data());
  RightTrim(row.erf.data());
  // The trimming above has already run, so number, text and erf are trimmed even when KstApz is
  // NULL.
  if (apz_indicator == -1) return sql::kOk;  // NULL: the field stays empty
  // -999999 and 9999999 are the widest values that fit 7 characters with the sign; anything beyond
  // ends the fetch with kKstApzTooWide and leaves apz empty.
  if (apz < kApzMin || apz > kApzMax) return kKstApzTooWide;
  row.apz.Format("%ld", static_cast<long>(apz));
  return sql::kOk;
}

long SQL_Close_Kst(sql::Cursor& cursor) { return sql::Close(cursor); }
