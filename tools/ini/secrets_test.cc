// What sstrxk-ini takes for a secret: keys whose name says so, and the
// values of such attributes inside a connection string, which never appear
// whatever their quoting; everything else stays as the administrator wrote it.
#include "ini/secrets.h"

#include <gtest/gtest.h>

namespace {

TEST(IsSecretKeyTest, AnyKeyWhoseNameSaysSo) {
  for (const char* key : {"PASS", "PWD", "Password", "db_pwd", "Kennwort", "ApiToken", "smtp_secret",
                          "GEHEIMZAHL", "credentials", "SSLPassword"}) {
    EXPECT_TRUE(IsSecretKey(key)) << key;
  }
  for (const char* key : {"NET8", "LOGIN", "UID", "DSN", "Server", "Driver", ""}) {
    EXPECT_FALSE(IsSecretKey(key)) << key;
  }
}

TEST(MaskedAliasTest, HidesTheValuesOfSecretAttributesOnly) {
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
      // The attributes IsSecretKey names beside PWD and PASSWORD.
      {"odbc:DSN=x;SSLPassword=s;UID=u", "odbc:DSN=x;SSLPassword=********;UID=u"},
      {"odbc:Driver=D;AccessToken={t;k};Server=h", "odbc:Driver=D;AccessToken=********;Server=h"},
      {"odbc:ClientSecret=c;Kennwort=k", "odbc:ClientSecret=********;Kennwort=********"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MaskedAlias(c.alias), c.shown) << c.alias;
  }
}

}  // namespace
