// The employee detail record, 105 characters: one day of a status entry
// on which the employee has a target time.
#ifndef SSTRXK_EXPORT_MDT_MDT_RECORD_H_
#define SSTRXK_EXPORT_MDT_MDT_RECORD_H_

#include "base/fixed_record.h"

#define SSTRXK_MDT_FIELDS(FIELD, FIELD_HOLDING)                               \
  FIELD(licence, 5, "the current client's licence number")                    \
  FIELD(number, 5, "the current client's number")                             \
  FIELD(badge, 13, "AswNum")                                                  \
  FIELD(day, 10, "BakDtm as dd.mm.yyyy")                                      \
  FIELD(function_text, 33, "FcdTxt")                                          \
  FIELD(blank, 33, "the cursor's constant one-blank column")                  \
  FIELD_HOLDING(status, 1, 3, "BvfGen, recoded by the job (RecodeMstStatus)") \
  FIELD(function_short, 1, "FcdKrt")                                          \
  FIELD(function_code, 3, "FcdNum")

// One detail row, cleared before every fetch. Licence and client number are
// not fetched: the job sets them from the current client. The cursor
// delivers the day before the badge number; the row holds the badge first.
struct MdtRow {
  SSTRXK_RECORD_FIELDS(SSTRXK_MDT_FIELDS)
};

#endif  // SSTRXK_EXPORT_MDT_MDT_RECORD_H_
