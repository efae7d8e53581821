// The badge master file IDSTAMM (see idstamm.h). The record is
// stated in export/sql/idn_record.h.
//
// Cost centre and calendar come from the holder's PERSONALSTAMM row; which
// lookup runs depends on ProductVersion: from 5.9 on both, from 5.4 on the
// cost centre only. Below 5.4 the full export reads nothing there, while the
// selective writer still reads the cost centre.
#include "export/master/idstamm.h"

#include "db/sql_backend.h"
#include "runctl/job_frame.h"
#include "runctl/run_log.h"
#include "runctl/run_state.h"

namespace {


enum class KstLookup { kNone, kKst, kKstKal };

KstLookup FullExportLookup() {
  if (ProductVersion >= kCalendarLookupVersion) return KstLookup::kKstKal;
  if (ProductVersion >= 5.4) return KstLookup::kKst;
  return KstLookup::kNone;
}

KstLookup SelectiveLookup() {
  return ProductVersion >= kCalendarLookupVersion ? KstLookup::kKstKal : KstLookup::kKst;
}

// The holder lookups succeed with a row (0) and without one (1403).
bool LookupOk(long status) { return status == sql::kOk || status == sql::kNoData; }

long OpenBadges(const char*) { return SQLOpenIDS(); }

// One badge of the full export: fetch, cost-centre lookup by version, record.
// Logs its own failures, so the frame needs no fetch message.
long FetchAndWriteBadge() {
  IdsRow row;
  long status = SQLFetchIDS(row);
  if (status == sql::kNoData) return status;
  if (status != sql::kOk) {
    LogMessage("Fehler in Fkt. SQLFetchIDS(). RC: %ld", status);
    return status;
  }
  switch (FullExportLookup()) {
    case KstLookup::kKstKal:
      status = SQLReadKstKal(row);
      if (!LookupOk(status)) {
        LogMessage("Fehler in Fkt. SQLReadKstKal(). RC: %ld", status);
        return status;
      }
      break;
    case KstLookup::kKst:
      status = SQLReadKst(row);
      if (!LookupOk(status)) {
        LogMessage("Fehler in Fkt. SQLReadKst(). RC: %ld", status);
        return status;
      }
      break;
    case KstLookup::kNone:
      break;
  }
  Write_IDSTAMM(row);
  return sql::kOk;
}

void CloseBadges() { SQLCloseIDS(); }

long OpenSelectedBadge(const char* badge) { return SQLOpenIDS_Sel(badge); }

// One row of the selective writer: fetch, cost-centre lookup, record. Logs
// its own failures.
long FetchAndWriteSelectedBadge() {
  IdsRow row;
  long status = SQLFetchIDS_Sel(row);
  if (status == sql::kNoData) return status;
  if (status != sql::kOk) {
    LogMessage("Fehler in Fkt. SQLFetchIDS_Sel(). RC: %ld", status);
    return status;
  }
  status = SelectiveLookup() == KstLookup::kKstKal ? SQLReadKstKal(row) : SQLReadKst(row);
  if (!LookupOk(status)) {
    LogMessage("Fehler in Fkt. SQLReadKst(Kal)(). RC: %ld", status);
    return status;
  }
  Write_IDSTAMM(row);
  return sql::kOk;
}

void CloseSelectedBadge() { SQLCloseIDS_Sel(); }

bool BadgesOfClient() {
  static const CursorSteps kSteps{OpenBadges, "Fehler in Fkt. SQLOpenIDS(). RC: %ld", FetchAndWriteBadge, nullptr,
                                  CloseBadges};
  return RunClientCursor(kSteps);
}

}  // namespace

void Write_IDSTAMM(const IdsRow& row) { WriteRecord(row); }

JobResult Fill_IDSTAMM() {
  static const PerClientJob kJob{kOpenFailed, kFilling, nullptr, kClientLine, BadgesOfClient};
  return RunPerClientJob(kJob);
}

JobResult Fill_IDSTAMM_Upd(SelectiveRun& run, const char* badge) {
  if (badge == nullptr) badge = "";
  FixedText<300> path = SelectivePath("idstamm_upd.imp");
  if (!OpenSelectiveFile(path.c_str(), run.first_write.idstamm, kOpenFailed)) return JobResult::kFileNotOpened;
  LogMessage("Importdatei: %s fuellen  Ausweisnummer: %s", path.c_str(), badge);
  static const CursorSteps kSteps{OpenSelectedBadge, "Fehler in Fkt. SQLOpenIDS_Sel(). RC: %ld",
                                  FetchAndWriteSelectedBadge, nullptr, CloseSelectedBadge};
  return RunSelectiveCursor(path.c_str(), kSteps, badge);
}
