// The badge master file IDSTAMM (see idn.h). The record is
// stated in export/idn/idn.h.
//
// Cost centre and calendar come from the holder's PERSONALSTAMM row; which
// lookup runs depends on the product version: from 5.9 on both, from 5.4 on the
// cost centre only. Below 5.4 the full export reads nothing there, while the
// selective writer still reads the cost centre.
//
// The full export reads the holder lookups once for all persons of a
// client (IdnClientTables): a round trip per badge and lookup would cost
// minutes on a large site. Where a table cannot be certain of a holder's
// answer, the badge runs its single-row lookup, so the records, the badge
// whose lookup fails first and its status are those of the badge-by-badge
// export.
#include "export/idn/idn.h"

#include "db/sql_backend.h"
#include "runctl/job_frame.h"
#include "runctl/run_log.h"

namespace {

enum class KstLookup { kNone, kKst, kKstKal };

KstLookup FullExportLookup(double product_version) {
  if (product_version >= kCalendarLookupVersion) return KstLookup::kKstKal;
  if (product_version >= kCostCentreLookupVersion) return KstLookup::kKst;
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

// A holder with several current BSVMAP rows gets no digit, which the
// table tells; the single-row read failed with -2112 and passed the
// driver's words to the diagnostics (the debug mode's note) without logging
// them. Only the last such note before a call that reports on its own, or
// before a failure is logged, can ever show, so the job runs the single-row
// read of its last such holder then, and only that one.
class SeveralRowsReport {
 public:
  void Note(const IdnRow& row) {
    row_ = row;
    noted_ = true;
  }
  void Flush() {
    if (!noted_) return;
    noted_ = false;
    SQLReadBsvMap(row_);
  }

 private:
  IdnRow row_;
  bool noted_ = false;
};

// What the full export keeps for one client: its tables and the pending
// note.
struct ClientHolders {
  IdnClientTables tables;
  SeveralRowsReport several_rows;
};

// The fetch, its failure held until the pending note is out: the
// badge-by-badge export ran that note's read before this fetch.
long FetchBadge(sql::Cursor& cursor, IdnRow& row, SeveralRowsReport& several_rows) {
  sql::HeldFailure failure;
  long status = sql::kOk;
  {
    sql::HoldFailures hold(failure);
    status = SQLFetchIDSRow(cursor, row);
  }
  if (status != sql::kOk) several_rows.Flush();
  sql::ReportHeldFailure(failure);
  return status;
}

// The badge's BSVMAP digit and, by product version, its cost centre.
CallStatus LookUpHolder(const ExportRun& run, ClientHolders& client, IdnRow& row) {
  const BsvMapAnswer* bsvmap = nullptr;
  const LookupFind bsvmap_found = client.tables.bsvmap.Find(row.person.view(), bsvmap);
  if (bsvmap_found == LookupFind::kAsk) client.several_rows.Flush();
  long status = BsvMapFromTable(bsvmap_found, bsvmap, row);
  if (bsvmap_found == LookupFind::kSeveral) client.several_rows.Note(row);
  if (status != sql::kOk) return {status, "SQLFetchIDS"};
  const KstLookup lookup = FullExportLookup(run.product_version);
  if (lookup == KstLookup::kNone) return {};
  const bool with_calendar = lookup == KstLookup::kKstKal;
  const KstAnswer* kst = nullptr;
  const LookupFind kst_found = client.tables.kst.Find(row.person.view(), kst);
  if (kst_found == LookupFind::kAsk || kst_found == LookupFind::kSeveral) client.several_rows.Flush();
  status = KstFromTable(kst_found, kst, with_calendar, row);
  if (!LookupOk(status)) return {status, with_calendar ? "SQLReadKstKal" : "SQLReadKst"};
  return {};
}

// One badge of the full export: fetch, holder lookups, record. The
// client's tables are read before its first fetch, once its badge cursor
// is open.
CallStatus FetchAndWriteBadge(ExportRun& run, sql::Cursor& cursor, ClientHolders& client) {
  if (!client.tables.read) {
    const KstLookup lookup = FullExportLookup(run.product_version);
    ReadIdnClientTables(lookup != KstLookup::kNone, lookup == KstLookup::kKstKal, client.tables);
  }
  IdnRow row;
  long status = FetchBadge(cursor, row, client.several_rows);
  if (status != sql::kOk) return {status, "SQLFetchIDS"};
  CallStatus holder = LookUpHolder(run, client, row);
  if (!holder.ok()) {
    client.several_rows.Flush();
    return holder;
  }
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

// The same with the attempt's holder tables. A holder with several current
// BSVMAP rows runs the single-row read all the same: it gives no digit
// either, and passes the driver's words to the diagnostics as it did.
CallStatus FetchAndWriteQueuedBadge(ExportRun& run, sql::Cursor& cursor, QueuedHolderTables& holders) {
  IdnRow row;
  long status = SQLFetchIDSRow(cursor, row);
  if (status != sql::kOk) return {status, "SQLFetchIDS_Sel"};
  const bool with_calendar = SelectiveLookup(run.product_version) == KstLookup::kKstKal;
  const IdnClientTables& tables = holders.For(run, with_calendar);
  const BsvMapAnswer* bsvmap = nullptr;
  const LookupFind bsvmap_found = tables.bsvmap.Find(row.person.view(), bsvmap);
  status =
      bsvmap_found == LookupFind::kSeveral ? SQLReadBsvMap(row) : BsvMapFromTable(bsvmap_found, bsvmap, row);
  if (status != sql::kOk) return {status, "SQLFetchIDS_Sel"};
  const KstAnswer* kst = nullptr;
  const LookupFind kst_found = tables.kst.Find(row.person.view(), kst);
  status = KstFromTable(kst_found, kst, with_calendar, row);
  if (!LookupOk(status)) return {status, "SQLReadKst(Kal)"};
  Write_IDSTAMM(run, row);
  return {};
}

void CloseSelectedBadge(sql::Cursor& cursor) { SQLCloseIDS_Sel(cursor); }

bool BadgesOfClient(ExportRun& run) {
  static const CursorSteps kSteps{OpenBadges, "SQLOpenIDS", nullptr, CloseBadges};
  ClientHolders client;  // this client's
  return RunClientCursor(run, kSteps, [&client](ExportRun& r, sql::Cursor& cursor) {
    return FetchAndWriteBadge(r, cursor, client);
  });
}

}  // namespace

void Write_IDSTAMM(ExportRun& run, const IdnRow& row) { WriteRecord(run, row); }

JobResult Fill_IDSTAMM(ExportRun& run) {
  return RunPerClientJob(run, {kOpenFailed, kFilling, kClientLine, BadgesOfClient});
}

JobResult Fill_IDSTAMM_Upd(ExportRun& run, SelectiveRun& selective, const char* badge) {
  return Fill_IDSTAMM_Upd(run, selective, badge, nullptr);
}

JobResult Fill_IDSTAMM_Upd(ExportRun& run, SelectiveRun& selective, const char* badge,
                           QueuedHolderTables* holders) {
  if (badge == nullptr) badge = "";
  FixedText<300> path = SelectivePath(run, "idstamm_upd.imp");
  if (!OpenSelectiveFile(run, path.c_str(), selective.first_write.idstamm, kOpenFailed)) {
    return JobResult::kFileNotOpened;
  }
  LogMessage("Importdatei: %s fuellen  Ausweisnummer: %s", path.c_str(), badge);
  static const CursorSteps kSteps{OpenSelectedBadge, "SQLOpenIDS_Sel", FetchAndWriteSelectedBadge,
                                  CloseSelectedBadge};
  if (holders == nullptr) return RunSelectiveCursor(run, path.c_str(), kSteps, badge);
  return RunSelectiveCursor(run, path.c_str(), kSteps, badge, [holders](ExportRun& r, sql::Cursor& cursor) {
    return FetchAndWriteQueuedBadge(r, cursor, *holders);
  });
}
