// The function-code file Funktionscodes (see funktionscodes.h). The record is
// stated in export/sql/fcd_record.h.
#include "export/master/funktionscodes.h"

#include "db/sql_backend.h"
#include "runctl/job_frame.h"
#include "runctl/run_state.h"

namespace {

// The terminal code of a function code that has none.
constexpr char kNoTerminalCode[] = "-9";

// The client's numbers, which the cursor does not deliver, and the terminal
// code of a function code that has none.
void CompleteFunctionCode(FcdRow& row) {
  row.client.Assign(CurrentClient.number.view());
  row.licence.Assign(CurrentClient.licence.view());
  if (row.fcd.empty()) row.fcd.Assign(kNoTerminalCode);
}

constexpr RecordCursor<FcdRow> kFunctionCodes{SQLOpenFcd, "Fehler in Fkt. SQLOpenFcd(). RC: %ld", SQLFetchFcd,
                                              "Fehler in Fkt. SQLFetchFcd(). RC: %ld", SQLCloseFcd,
                                              CompleteFunctionCode, Write_FCD};

bool FunctionCodesOfClient() { return RunClientCursor(RecordSteps<kFunctionCodes>::kSteps); }

}  // namespace

void Write_FCD(const FcdRow& row) { WriteRecord(row); }

JobResult Fill_FCD() {
  static const PerClientJob kJob{kOpenFailed, kFilling, nullptr, kClientLine, FunctionCodesOfClient};
  return RunPerClientJob(kJob);
}
