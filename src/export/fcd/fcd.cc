// The function-code file Funktionscodes (see fcd.h). The record is
// stated in export/fcd/fcd.h.
#include "export/fcd/fcd.h"

#include "db/sql_backend.h"
#include "runctl/job_frame.h"

namespace {

// The terminal code of a function code that has none.
constexpr char kNoTerminalCode[] = "-9";

// The client's numbers, which the cursor does not deliver, and the terminal
// code of a function code that has none.
void CompleteFunctionCode(const ExportRun& run, FcdRow& row) {
  row.client.Assign(run.client.number.view());
  row.licence.Assign(run.client.licence.view());
  if (row.fcd.empty()) row.fcd.Assign(kNoTerminalCode);
}

long OpenFunctionCodes(const ExportRun& run, sql::Cursor& cursor, const char*) {
  return SQLOpenFcd(cursor, run.schema.c_str());
}

constexpr RecordCursor<FcdRow> kFunctionCodes{OpenFunctionCodes, "SQLOpenFcd", SQLFetchFcd,
                                              "SQLFetchFcd",     SQLCloseFcd,  CompleteFunctionCode,
                                              Write_FCD};

bool FunctionCodesOfClient(ExportRun& run) {
  return RunClientCursor(run, RecordSteps<kFunctionCodes>::kSteps);
}

}  // namespace

void Write_FCD(ExportRun& run, const FcdRow& row) { WriteRecord(run, row); }

JobResult Fill_FCD(ExportRun& run) {
  return RunPerClientJob(run, {kOpenFailed, kFilling, kClientLine, FunctionCodesOfClient});
}
