// Definitions of the process-wide state of the run log.
#include "runctl/run_state.h"

#include "db/config/ini_file.h"
#include "db/sql_hlp.h"

int DebugFlag = 0;
FixedText<512> MessageBuffer;
FixedText<256> LogFileName;
FixedText<256> PreviousLogFileName;

void ResetRunState() {
  DebugFlag = 0;
  MessageBuffer.Clear();
  LogFileName.Clear();
  PreviousLogFileName.Clear();
  // What the layers below keep from one run to the next.
  IniEntry = IniEntryRecord();
  dbForgetCredentials();
}
