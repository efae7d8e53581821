// The holiday record, 302 characters: one holiday of a calendar for one
// terminal.
#ifndef SSTRXK_EXPORT_FTG_FTG_RECORD_H_
#define SSTRXK_EXPORT_FTG_FTG_RECORD_H_

#include <cstdint>

#include "base/fixed_record.h"

#define SSTRXK_FTG_FIELDS(FIELD, FIELD_HOLDING)              \
  FIELD(terminal, 255, "ZLSTRM")                             \
  FIELD(licence, 5, "the current client's licence number")   \
  FIELD(number, 5, "the current client's number")            \
  FIELD(year, 4, "KA2DTM as YYYY")                           \
  FIELD(date, 8, "KA2DTM as YYYYMMDD")                       \
  FIELD(text, 20, "TT2TXT, or the dictionary's translation") \
  FIELD(short_text, 1, "TT2KRT")                             \
  FIELD(calendar, 3, "KA2NUM")

// One holiday row, cleared before every fetch. Licence and client number are
// not fetched: the job sets them from the current client. Besides the
// record's fields the row holds what the job needs to translate the text.
struct FtgRow {
  SSTRXK_RECORD_FIELDS(SSTRXK_FTG_FIELDS)
  FixedText<4> day_type;      // KA2TTP: the dictionary key, not written
  std::int32_t language = 0;  // TRMSPR: the dictionary language, not written
};

#endif  // SSTRXK_EXPORT_FTG_FTG_RECORD_H_
