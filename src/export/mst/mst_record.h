// The employee status record MST, 210 characters: a status entry of the
// last fifteen months for one badge.
#ifndef SSTRXK_EXPORT_MST_MST_RECORD_H_
#define SSTRXK_EXPORT_MST_MST_RECORD_H_

#include "base/fixed_record.h"

#define SSTRXK_MST_FIELDS(FIELD, FIELD_HOLDING)                               \
  FIELD(licence, 5, "the current client's licence number")                    \
  FIELD(number, 5, "the current client's number")                             \
  FIELD(badge, 13, "AswNum, or client number \"_\" person number")            \
  FIELD_HOLDING(status, 1, 3, "BvfGen, recoded by the job (RecodeMstStatus)") \
  FIELD(period, 23, "BvfVon - BvfBis as DD.MM.YYYY - DD.MM.YYYY")             \
  FIELD(function_text, 33, "FcdTxt")                                          \
  FIELD(description, 33, "Statusbesch: one blank")                            \
  FIELD(function_short, 1, "FcdKrt")                                          \
  FIELD(cost_centre, 50, "BvfKst")                                            \
  FIELD(start, 8, "BvfVon as yyyymmdd")                                       \
  FIELD(department, 30, "ZuoAbt")                                             \
  FIELD(time, 4, "BvfUh1 as HH24MI")                                          \
  FIELD(function_code, 3, "FcdNum")

// One status row, cleared before every fetch. Licence and client number are
// not fetched: the job sets them from the current client.
struct MstRow {
  SSTRXK_RECORD_FIELDS(SSTRXK_MST_FIELDS)
};

#endif  // SSTRXK_EXPORT_MST_MST_RECORD_H_
