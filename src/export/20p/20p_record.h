// The time-zone plan record MGSST20P, 272 characters: one opening interval
// of a time zone on one reader and weekday.
#ifndef SSTRXK_EXPORT_20P_20P_RECORD_H_
#define SSTRXK_EXPORT_20P_20P_RECORD_H_

#include "base/fixed_record.h"

#define SSTRXK_S20P_FIELDS(FIELD, FIELD_HOLDING)     \
  FIELD(Terminal, 255, "ZLSTRM")                     \
  FIELD(Leser, 2, "ZLSLES as two digits")            \
  FIELD(TagNr, 1, "BAKWTG")                          \
  FIELD(Zeitzone, 5, "ZBRZZZ")                       \
  FIELD(Offen_Von, 4, "start of the interval, HHMM") \
  FIELD(Offen_Bis, 4, "end of the interval, HHMM")

// One row of the walk: the outer cursor fills terminal, reader and weekday,
// the day-plan cursor the time zone, the time cursor the interval.
struct S20PRow {
  SSTRXK_RECORD_FIELDS(SSTRXK_S20P_FIELDS)
};

#endif  // SSTRXK_EXPORT_20P_20P_RECORD_H_
