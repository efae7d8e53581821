// The function-code file Funktionscodes (see funktionscodes.h). The record is
// stated in export/sql/fcd_record.h.
#include "export/master/funktionscodes.h"

#include "db/sql_backend.h"
#include "runctl/job_frame.h"
#include "runctl/run_state.h"

namespace {

// The terminal code of a function code that has none.
constexpr char kNoTerminalCode[] = "-9";

FcdRow g_row;

long OpenFunctionCodes() { return SQLOpenFcd(); }

long FetchAndWriteFunctionCode() {
  g_row = FcdRow();
  long status = SQLFetchFcd(g_row);
  if (status != sql::kOk) return status;
  g_row.client.Assign(CurrentClient.number.view());
  g_row.licence.Assign(CurrentClient.licence.view());
  if (g_row.fcd.empty()) g_row.fcd.Assign(kNoTerminalCode);
  Write_FCD(g_row);
  return status;
}

void CloseFunctionCodes() { SQLCloseFcd(); }

bool FunctionCodesOfClient() {
  static const CursorSteps kSteps{OpenFunctionCodes, "Fehler in Fkt. SQLOpenFcd(). RC: %ld", FetchAndWriteFunctionCode,
                                  "Fehler in Fkt. SQLFetchFcd(). RC: %ld", CloseFunctionCodes};
  return RunClientCursor(kSteps);
}

}  // namespace

void Write_FCD(const FcdRow& row) { WriteRecord(row); }

JobResult Fill_FCD() {
  static const PerClientJob kJob{kOpenFailed, kFilling, nullptr, kClientLine, FunctionCodesOfClient};
  return RunPerClientJob(kJob);
}
