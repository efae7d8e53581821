// A row of the badge permission-class file. The run state holds the rows of
// one badge (AswBklList) between the selective export's class writer and
// the control areas it derives from them, so the row is defined here,
// below both.
#ifndef SSTRXK_RUNCTL_ASWBKL_ROW_H_
#define SSTRXK_RUNCTL_ASWBKL_ROW_H_

#include "base/fixed_text.h"

// One assignment of a permission class to a badge.
struct AswBklRow {
  FixedText<51> BKLASW;  // badge number
  FixedText<6> BKLBKL;   // permission class
  FixedText<6> BKLLIZ;   // licence number
  FixedText<6> BKLMND;   // client number
  FixedText<2> BKLSTM;   // one-character marker
};

#endif  // SSTRXK_RUNCTL_ASWBKL_ROW_H_
