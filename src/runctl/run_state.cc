// Definitions of the process-wide run state.
#include "runctl/run_state.h"

#include "db/config/ini_file.h"
#include "db/sql_hlp.h"
#include "runctl/staged_files.h"

int DebugFlag = 0;
FixedText<200> OutputPath;
FixedText<21> CurrentSchema;
ClientRow CurrentClient;
double ProductVersion = 0.0;
FixedText<512> MessageBuffer;
FixedText<256> LogFileName;
FixedText<256> PreviousLogFileName;
std::unique_ptr<WritableFile> OutputFile;

void ResetRunState() {
  DebugFlag = 0;
  OutputPath.Clear();
  CurrentSchema.Clear();
  CurrentClient = ClientRow();
  ProductVersion = 0.0;
  MessageBuffer.Clear();
  LogFileName.Clear();
  PreviousLogFileName.Clear();
  DiscardStagedFiles();
  // What the layers below keep from one run to the next.
  IniEntry = IniEntryRecord();
  dbForgetCredentials();
}
