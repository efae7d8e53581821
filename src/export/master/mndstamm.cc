// The client master file MNDSTAMM (see mndstamm.h). The record is
// stated in export/sql/mnd_record.h.
#include "export/master/mndstamm.h"

#include "runctl/job_frame.h"

namespace {

constexpr RecordCursor<MndRow> kClients{SQLOpen112Mnd, "Fehler in Fkt. SQLOpen112Mnd(). RC: %ld", SQLFetch112Mnd,
                                        "Fehler in Fkt. SQLFetch112Mnd(). RC: %ld", SQLClose112Mnd, nullptr,
                                        Write_MNDSTAMM};

}  // namespace

void Write_MNDSTAMM(const MndRow& row) { WriteRecord(row); }

JobResult Fill_MNDSTAMM() { return RunOneCursorJob(kFilling, RecordSteps<kClients>::kSteps); }
