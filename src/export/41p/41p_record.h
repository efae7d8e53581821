// The weekly plan record MGSST41P, 278 characters: one opening interval
// of a time plan on one weekday.
#ifndef SSTRXK_EXPORT_41P_41P_RECORD_H_
#define SSTRXK_EXPORT_41P_41P_RECORD_H_

#include "base/fixed_record.h"

#define SSTRXK_S41P_FIELDS(FIELD, FIELD_HOLDING)                 \
  FIELD(Terminalname, 255, "ZLSTRM")                             \
  FIELD(Firma, 3, "always \"001\"")                              \
  FIELD(Zeitplan, 3, "ZBRZBK cut to its first three characters") \
  FIELD(Wochennummer, 2, "ZLSLES as two digits")                 \
  FIELD(Zeitzone, 5, "ZBRZZZ")                                   \
  FIELD(Tagnr, 1, "BAKWTG")                                      \
  FIELD(Uhrzeit_Von, 4, "start of the interval, HHMM")           \
  FIELD(Uhrzeit_Bis, 4, "end of the interval, HHMM")

// One weekly plan row.
struct S41PRow {
  SSTRXK_RECORD_FIELDS(SSTRXK_S41P_FIELDS)
};

#endif  // SSTRXK_EXPORT_41P_41P_RECORD_H_
