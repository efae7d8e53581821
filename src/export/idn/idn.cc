// The badge master file IDSTAMM (see idn.h). The record is
// stated in export/idn/idn.h.
//
// Cost centre and calendar come from the holder's PERSONALSTAMM row; which
// lookup runs depends on the product version: from 5.9 on both, from 5.4 on the
// cost centre only. Below 5.4 the full export reads nothing there, while the
// selective writer still reads the cost centre.
#include "export/idn/idn.h"

#include "db/sql_backend.h"
#include "runctl/job_frame.h"
#include "runctl/run_log.h"

namespace {

enum class KstLookup { kNone, kKst, kKstKal };

KstLookup FullExportLookup(double product_version) {
  if (product_version >= kCalendarLookupVersion) return KstLookup::kKstKal;
  if (product_version >= 5.4) return KstLookup::kKst;
  return KstLookup::kNone;
}

KstLookup SelectiveLookup(double product_version) {
  return product_version >= kCalendarLookupVersion ? KstLookup::kKstKal : KstLookup::kKst;
}

// The holder lookups succeed with a row (0) and without one (1403).
bool LookupOk(long status) { return status == sql::kOk || status == sql::kNoData; }

long OpenBadges(const ExportRun& run, sql::Cursor& cursor, const char*) {
  return SQLOpenIDS(cursor, run.schema.c_str(), run.client.number.c_str());
}

// The cost-centre lookup of the product version, if any, for a fetched row.
CallStatus ReadHolderOfBadge(KstLookup lookup, IdnRow& row) {
  long status = sql::kOk;
  switch (lookup) {
    case KstLookup::kKstKal:
      status = SQLReadKstKal(row);
      return {LookupOk(status) ? sql::kOk : status, "SQLReadKstKal"};
    case KstLookup::kKst:
      status = SQLReadKst(row);
      return {LookupOk(status) ? sql::kOk : status, "SQLReadKst"};
    case KstLookup::kNone:
      break;
  }
  return {};
}

// One badge of the full export: fetch, cost-centre lookup by version, record.
CallStatus FetchAndWriteBadge(ExportRun& run, sql::Cursor& cursor) {
  IdnRow row;
  long status = SQLFetchIDS(cursor, row);
  if (status != sql::kOk) return {status, "SQLFetchIDS"};
  CallStatus lookup = ReadHolderOfBadge(FullExportLookup(run.product_version), row);
  if (!lookup.ok()) return lookup;
  Write_IDSTAMM(run, row);
  return {};
}

void CloseBadges(sql::Cursor& cursor) { SQLCloseIDS(cursor); }

long OpenSelectedBadge(const ExportRun& run, sql::Cursor& cursor, const char* badge) {
  return SQLOpenIDS_Sel(cursor, run.schema.c_str(), badge, run.client.number.c_str());
}

// One row of the selective writer: fetch, cost-centre lookup, record.
CallStatus FetchAndWriteSelectedBadge(ExportRun& run, sql::Cursor& cursor) {
  IdnRow row;
  long status = SQLFetchIDS_Sel(cursor, row);
  if (status != sql::kOk) return {status, "SQLFetchIDS_Sel"};
  status = SelectiveLookup(run.product_version) == KstLookup::kKstKal ? SQLReadKstKal(row) : SQLReadKst(row);
  if (!LookupOk(status)) return {status, "SQLReadKst(Kal)"};
  Write_IDSTAMM(run, row);
  return {};
}

void CloseSelectedBadge(sql::Cursor& cursor) { SQLCloseIDS_Sel(cursor); }

bool BadgesOfClient(ExportRun& run) {
  static const CursorSteps kSteps{OpenBadges, "SQLOpenIDS", FetchAndWriteBadge, CloseBadges};
  return RunClientCursor(run, kSteps);
}

}  // namespace

void Write_IDSTAMM(ExportRun& run, const IdnRow& row) { WriteRecord(run, row); }

JobResult Fill_IDSTAMM(ExportRun& run) {
  return RunPerClientJob(run, {kOpenFailed, kFilling, kClientLine, BadgesOfClient});
}

JobResult Fill_IDSTAMM_Upd(ExportRun& run, SelectiveRun& selective, const char* badge) {
  if (badge == nullptr) badge = "";
  FixedText<300> path = SelectivePath(run, "idstamm_upd.imp");
  if (!OpenSelectiveFile(run, path.c_str(), selective.first_write.idstamm, kOpenFailed)) {
    return JobResult::kFileNotOpened;
  }
  LogMessage("Importdatei: %s fuellen  Ausweisnummer: %s", path.c_str(), badge);
  static const CursorSteps kSteps{OpenSelectedBadge, "SQLOpenIDS_Sel", FetchAndWriteSelectedBadge,
                                  CloseSelectedBadge};
  return RunSelectiveCursor(run, path.c_str(), kSteps, badge);
}
