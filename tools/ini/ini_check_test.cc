// The alias as sstrxk-ini check shows it: a password inside a connection
// string never appears, whatever its quoting; everything else stays as the
// administrator wrote it. And the Oracle session settings it expects.
#include "ini/ini_check.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ini/oracle_probe.h"

namespace {

TEST(MaskedAliasTest, HidesPasswordsOnly) {
  struct Case {
    const char* alias;
    const char* shown;
  };
  const Case cases[] = {
      {"sqlite:../../db", "sqlite:../../db"},
      {"db.example:1521/ORCL", "db.example:1521/ORCL"},
      {"odbc:VELORIUM", "odbc:VELORIUM"},
      {"odbc:DSN=x;UID=u;PWD=secret", "odbc:DSN=x;UID=u;PWD=********"},
      {"odbc:pwd=secret;DSN=x", "odbc:pwd=********;DSN=x"},
      {"odbc:Driver={A B};Password={s;e}}c=r}}};Server=h", "odbc:Driver={A B};Password=********;Server=h"},
      {"odbc:DSN=x; PWD = {unterminated", "odbc:DSN=x; PWD =********"},
      {"odbc:DSN=x;PWD=", "odbc:DSN=x;PWD=********"},
      {"odbc:DSN=x;", "odbc:DSN=x;"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MaskedAlias(c.alias), c.shown) << c.alias;
  }
}

TEST(IniCheckArgumentsTest, NeedsExactlyOneFile) {
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunIniCheck({}, out, err), 2);
  EXPECT_EQ(RunIniCheck({"a", "b"}, out, err), 2);
  EXPECT_EQ(RunIniCheck({"a", "--out"}, out, err), 2);
  EXPECT_EQ(RunIniCheck({"--out", "d"}, out, err), 2);
  EXPECT_EQ(err.str().find("usage: sstrxk-ini check <file>"), 0u);
  EXPECT_TRUE(out.str().empty());
}

#ifdef SSTRXK_HAVE_ODBC
// The session settings step compares with what the connect's ALTER SESSION
// sets, read from that statement itself.
TEST(IniCheckOracleSettingsTest, AreReadFromTheStatementTheConnectRuns) {
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"NLS_COMP", "BINARY"},
      {"NLS_DATE_FORMAT", "DD-MON-RR"},
      {"NLS_NUMERIC_CHARACTERS", ".,"},
      {"NLS_SORT", "BINARY"},
  };
  EXPECT_EQ(PinnedSessionSettings(), expected);
}
#endif

}  // namespace
