// The badge master file IDSTAMM (see idn.h). The record is
// stated in export/idn/idn.h.
//
// Cost centre and calendar come from the holder's PERSONALSTAMM row; which
// lookup runs depends on the product version: from 5.9 on both, from 5.4 on the
// cost centre only. Below 5.4 the full export reads nothing there, while the
// selective writer still reads the cost centre.
//
// The full export runs the holder lookups for a batch of badges at once
// (kBadgeBatchSize): a round trip per badge and lookup would cost minutes
// on a large site. A batch ends as the badge-by-badge loop ended: records
// are written in the cursor's order, the first badge whose lookup fails
// ends the job with that lookup's status, and a fetch that failed is
// reported only after the badges fetched before it are written.
#include "export/idn/idn.h"

#include <span>
#include <vector>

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

// Badges read ahead from the badge cursor: the rows, and how the reading
// ended (0: the batch is full) with the failure of the fetch that ended it,
// held until the rows before it are written.
struct BadgeBatch {
  std::vector<IdnRow> rows;
  long end_status = sql::kOk;
  sql::HeldFailure fetch_failure;
};

void ReadBadgeBatch(sql::Cursor& cursor, BadgeBatch& batch) {
  batch.rows.reserve(kBadgeBatchSize);
  sql::HoldFailures hold(batch.fetch_failure);
  while (batch.rows.size() < kBadgeBatchSize) {
    IdnRow row;
    batch.end_status = SQLFetchIDSRow(cursor, row);
    if (batch.end_status != sql::kOk) return;
    batch.rows.push_back(row);
  }
}

// The batch's lookup answers; empty for a lookup not run or whose batched
// statement failed, so each badge runs its single-row lookup.
struct HolderAnswers {
  std::vector<BsvMapAnswer> bsvmap;
  std::vector<KstAnswer> kst;
};

HolderAnswers LookUpHolders(KstLookup lookup, std::span<const IdnRow> rows) {
  HolderAnswers answers;
  if (rows.empty()) return answers;
  SQLReadBsvMapBatch(rows, answers.bsvmap);
  if (lookup != KstLookup::kNone) SQLReadKstBatch(rows, lookup == KstLookup::kKstKal, answers.kst);
  return answers;
}

template <class Answer>
const Answer* AnswerAt(const std::vector<Answer>& answers, std::size_t index) {
  return index < answers.size() ? &answers[index] : nullptr;
}

// The cost-centre lookup of the product version, if any, for badge `index`.
CallStatus ReadHolderOfBadge(KstLookup lookup, const HolderAnswers& answers, std::size_t index, IdnRow& row) {
  if (lookup == KstLookup::kNone) return {};
  const bool with_calendar = lookup == KstLookup::kKstKal;
  long status = ApplyKst(AnswerAt(answers.kst, index), with_calendar, row);
  return {LookupOk(status) ? sql::kOk : status, with_calendar ? "SQLReadKstKal" : "SQLReadKst"};
}

// A holder with several current BSVMAP rows gets no digit; its single-row
// read failed with -2112, which the badge-by-badge export passed to the
// driver's diagnostics (the debug mode's note) without logging it. Only
// the last such report before a call that reports on its own, or before a
// failure is logged, can ever show, so a batch runs the single-row read of
// its last such holder then, and only that one: at most one a batch.
class SeveralRowsReport {
 public:
  void Note(const IdnRow& row) { row_ = &row; }
  void Flush() {
    if (row_ == nullptr) return;
    IdnRow copy = *row_;
    row_ = nullptr;
    SQLReadBsvMap(copy);
  }

 private:
  const IdnRow* row_ = nullptr;
};

// True when the answer leaves the lookup to its single-row read.
bool RunsSingleRead(const KstAnswer* answer) { return answer == nullptr || answer->rows > 1; }

// Badge `index` of a batch: BSVMAP (part of the fetch), cost centre by
// version, record.
CallStatus CompleteAndWriteBadge(ExportRun& run, const HolderAnswers& answers, std::size_t index, IdnRow& row,
                                 SeveralRowsReport& several_rows) {
  const BsvMapAnswer* bsvmap = AnswerAt(answers.bsvmap, index);
  if (bsvmap == nullptr) several_rows.Flush();
  long status = ApplyBsvMap(bsvmap, row);
  if (bsvmap != nullptr && bsvmap->rows > 1) several_rows.Note(row);
  if (status != sql::kOk) return {status, "SQLFetchIDS"};
  const KstLookup lookup = FullExportLookup(run.product_version);
  if (lookup != KstLookup::kNone && RunsSingleRead(AnswerAt(answers.kst, index))) several_rows.Flush();
  CallStatus holder = ReadHolderOfBadge(lookup, answers, index, row);
  if (!holder.ok()) return holder;
  Write_IDSTAMM(run, row);
  return {};
}

// One batch of the full export: 0 when the batch was full and more may
// follow, 1403 at the end of the badges, else the failure.
CallStatus FetchAndWriteBadgeBatch(ExportRun& run, sql::Cursor& cursor) {
  BadgeBatch batch;
  ReadBadgeBatch(cursor, batch);
  const HolderAnswers answers = LookUpHolders(FullExportLookup(run.product_version), batch.rows);
  SeveralRowsReport several_rows;
  for (std::size_t i = 0; i < batch.rows.size(); ++i) {
    CallStatus status = CompleteAndWriteBadge(run, answers, i, batch.rows[i], several_rows);
    if (!status.ok()) {
      several_rows.Flush();
      return status;
    }
  }
  several_rows.Flush();
  sql::ReportHeldFailure(batch.fetch_failure);
  return {batch.end_status, "SQLFetchIDS"};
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
  static const CursorSteps kSteps{OpenBadges, "SQLOpenIDS", FetchAndWriteBadgeBatch, CloseBadges};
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
