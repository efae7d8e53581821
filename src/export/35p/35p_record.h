// The permission record MGSST35P, 282 characters: one permission class
// on one reader.
#ifndef SSTRXK_EXPORT_35P_35P_RECORD_H_
#define SSTRXK_EXPORT_35P_35P_RECORD_H_

#include "base/fixed_record.h"

#define SSTRXK_S35P_FIELDS(FIELD, FIELD_HOLDING)                                    \
  FIELD(Terminalname, 255, "ZLSTRM")                                                \
  FIELD(Firma, 3, "always \"001\"")                                                 \
  FIELD(Berechtigungsklasse, 5, "ZBRZBK")                                           \
  FIELD(Leser, 2, "ZLSLES as two digits")                                           \
  FIELD(WocheLeser, 2, "ZLSLES as two digits again")                                \
  FIELD(Wochenplan, 3, "ZBRZBK cut to its first three characters")                  \
  FIELD(Kontrollbereich, 5, "ZLSZKO")                                               \
  FIELD(Zeitzone, 5, "ZBRZZZ")                                                      \
  FIELD(Zeitbuchung_erlaubt, 1, "booking flag ZBRZTB as one digit, \"0\" to \"9\"")

// One permission row.
struct S35PRow {
  SSTRXK_RECORD_FIELDS(SSTRXK_S35P_FIELDS)
};

#endif  // SSTRXK_EXPORT_35P_35P_RECORD_H_
