// What sstrxk-ini takes for a secret, in one place: a key whose name says
// so, and in a connection string the value of an attribute whose name says
// so. `list` and `get` mask both, `check` shows the alias masked, and `set`
// warns when such a value is given on the command line.
#ifndef SSTRXK_TOOLS_INI_SECRETS_H_
#define SSTRXK_TOOLS_INI_SECRETS_H_

#include <string>
#include <string_view>

// What a masked value shows.
inline constexpr char kMaskedValue[] = "********";

// True when `key` names a secret: PASS, PWD, KENNWORT, SECRET, GEHEIM,
// TOKEN or CREDENTIAL in any case, anywhere in the name. The product's file
// may hold other programs' secrets beside PASS, and a connection string
// other attributes than PWD (SSLPassword, AccessToken, ClientSecret).
bool IsSecretKey(std::string_view key);

// `alias` as it may be shown: the value of every attribute of a connection
// string ("key=value;...") whose name IsSecretKey takes for a secret
// replaced by asterisks, whatever its quoting; anything else as written.
std::string MaskedAlias(std::string_view alias);

#endif  // SSTRXK_TOOLS_INI_SECRETS_H_
