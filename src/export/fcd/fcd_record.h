// The function-code record Funktionscodes, 76 characters: one function
// code marked for the terminals.
#ifndef SSTRXK_EXPORT_FCD_FCD_RECORD_H_
#define SSTRXK_EXPORT_FCD_FCD_RECORD_H_

#include "base/fixed_record.h"

#define SSTRXK_FCD_FIELDS(FIELD, FIELD_HOLDING)                            \
  FIELD(licence, 5, "the current client's licence number, set by the job") \
  FIELD(client, 5, "the current client's number, set by the job")          \
  FIELD(number, 3, "FcdNum")                                               \
  FIELD(krt, 2, "FcdKrt")                                                  \
  FIELD(text, 50, "FcdTxt")                                                \
  FIELD(typ, 5, "FcdTyp")                                                  \
  FIELD(fcd, 5, "FcdFcd; the job writes \"-9\" when it is empty")

// One function-code row, cleared before every fetch.
struct FcdRow {
  SSTRXK_RECORD_FIELDS(SSTRXK_FCD_FIELDS)
};

#endif  // SSTRXK_EXPORT_FCD_FCD_RECORD_H_
