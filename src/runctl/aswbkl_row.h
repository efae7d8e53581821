// A row of the badge permission-class file. The selective export keeps the
// rows of one badge (SelectiveRun, selective_run.h) between its class writer
// and the control areas it derives from them, so the row is defined here,
// below both.
#ifndef SSTRXK_RUNCTL_ASWBKL_ROW_H_
#define SSTRXK_RUNCTL_ASWBKL_ROW_H_

#include "base/fixed_record.h"

// The badge permission-class record, 67 characters: one assignment of a
// permission class to a badge.
#define SSTRXK_BKL_FIELDS(FIELD, FIELD_HOLDING)   \
  FIELD(BKLASW, 50, "badge number")               \
  FIELD(BKLBKL, 5, "permission class")            \
  FIELD(BKLLIZ, 5, "licence number")              \
  FIELD(BKLMND, 5, "client number")               \
  FIELD(BKLSTM, 1, "one-character marker")

struct AswBklRow {
  SSTRXK_RECORD_FIELDS(SSTRXK_BKL_FIELDS)
};

#endif  // SSTRXK_RUNCTL_ASWBKL_ROW_H_
