// The badge master record IDSTAMM, 367 characters: one badge of a badge
// holder. Cost centre and calendar come from the holder's PERSONALSTAMM
// row (see export/idn/idn.cc for which lookup runs when).
#ifndef SSTRXK_EXPORT_IDN_IDN_RECORD_H_
#define SSTRXK_EXPORT_IDN_IDN_RECORD_H_

#include "base/fixed_record.h"

#define SSTRXK_IDN_FIELDS(FIELD, FIELD_HOLDING)                   \
  FIELD(badge, 50, "aswnum")                                      \
  FIELD(awvsto, 8, "awvsto")                                      \
  FIELD(valid_from, 8, "aswgvo as yyyymmdd")                      \
  FIELD(valid_to, 8, "aswgbi as yyyymmdd; empty when open-ended") \
  FIELD(person, 8, "aswpnr")                                      \
  FIELD(name, 50, "pnrnam")                                       \
  FIELD(language, 5, "pnrspr")                                    \
  FIELD(perm_class, 5, "aswbkl")                                  \
  FIELD(pin, 32, "aswpin")                                        \
  FIELD(awvcod, 5, "awvcod")                                      \
  FIELD(aswgrp, 5, "aswgrp")                                      \
  FIELD(licence, 5, "aswliz")                                     \
  FIELD(client, 5, "aswmnd")                                      \
  FIELD(aswatp, 2, "aswatp")                                      \
  FIELD(aswaan, 50, "aswaan")                                     \
  FIELD(pnrmta, 2, "pnrmta")                                      \
  FIELD(pnrsal, 10, "pnrsal")                                     \
  FIELD(reserved, 5, "reserved: never filled")                    \
  FIELD(status, 5, "aswsta")                                      \
  FIELD(changed, 14, "aswdat as yyyymmddhh24miss")                \
  FIELD(changed_by, 50, "aswerf")                                 \
  FIELD(bsvmap, 1, "BSVMAP digit; empty when there is none")      \
  FIELD(cost_centre, 30, "PstZuoKst")                             \
  FIELD(calendar, 3, "PstBsvKal")

// One badge row, cleared before every fetch.
struct IdnRow {
  SSTRXK_RECORD_FIELDS(SSTRXK_IDN_FIELDS)
};

#endif  // SSTRXK_EXPORT_IDN_IDN_RECORD_H_
