// The client master record MNDSTAMM, 130 characters: one client.
#ifndef SSTRXK_EXPORT_MND_MND_RECORD_H_
#define SSTRXK_EXPORT_MND_MND_RECORD_H_

#include "base/fixed_record.h"

#define SSTRXK_MND_FIELDS(FIELD, FIELD_HOLDING)    \
  FIELD(licence, 5, "MNDLIZ")                      \
  FIELD(number, 5, "MNDNUM")                       \
  FIELD(name, 50, "MNDNA1")                        \
  FIELD(status, 5, "MNDSTA")                       \
  FIELD(changed, 14, "MNDDAT as yyyymmddhh24miss") \
  FIELD(changed_by, 50, "MNDERF")

// One client row, cleared before every fetch.
struct MndRow {
  SSTRXK_RECORD_FIELDS(SSTRXK_MND_FIELDS)
};

#endif  // SSTRXK_EXPORT_MND_MND_RECORD_H_
