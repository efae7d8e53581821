// The cost-centre record Kostenst, 135 characters: one cost centre. The
// client number comes before the licence number here, unlike MND and FCD.
#ifndef SSTRXK_EXPORT_KST_KST_RECORD_H_
#define SSTRXK_EXPORT_KST_KST_RECORD_H_

#include "base/fixed_record.h"

#define SSTRXK_KST_FIELDS(FIELD, FIELD_HOLDING)                            \
  FIELD(number, 30, "KstNum, right-trimmed")                               \
  FIELD(client, 5, "the current client's number, set by the job")          \
  FIELD(licence, 5, "the current client's licence number, set by the job") \
  FIELD(apz, 7, "KstApz as signed decimal; empty when NULL")               \
  FIELD(empty, 7, "never filled")                                          \
  FIELD(text, 30, "KstTxt, right-trimmed")                                 \
  FIELD(erf, 50, "KstErf, right-trimmed")

// One cost-centre row, cleared before every fetch.
struct KstRow {
  SSTRXK_RECORD_FIELDS(SSTRXK_KST_FIELDS)
};

#endif  // SSTRXK_EXPORT_KST_KST_RECORD_H_
