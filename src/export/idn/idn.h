// The badge master file IDSTAMM: the full export (type code IDN) over every
// client schema, and the selective writer that the badge-change export calls
// with one badge number to append that badge's record to idstamm_upd.imp.
#ifndef SSTRXK_EXPORT_IDN_IDN_H_
#define SSTRXK_EXPORT_IDN_IDN_H_

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "base/fixed_record.h"
#include "db/sql_backend.h"
#include "db/sql_runtime.h"
#include "export/common/client_lookup.h"
#include "runctl/export_run.h"
#include "runctl/job_result.h"
#include "runctl/selective_run.h"

// The badge master record IDSTAMM, 367 characters: one badge of a badge
// holder. Cost centre and calendar come from the holder's PERSONALSTAMM
// row (see export/idn/idn.cc for which lookup runs when).

#define SSTRXK_IDN_FIELDS(FIELD, FIELD_HOLDING)                   \
  FIELD(badge, 50, "aswnum")                                      \
  FIELD(awvsto, 8, "awvsto")                                      \
  FIELD(valid_from, 8, "aswgvo as yyyymmdd")                      \
  FIELD(valid_to, 8, "aswgbi as yyyymmdd; empty when open-ended") \
  FIELD(person, 8, "aswpnr")                                      \
  FIELD(name, 50, "pnrnam")                                       \
  FIELD(language, 5, "pnrspr")                                    \
  FIELD(perm_class, 5, "aswbkl")                                  \
  FIELD(pin, 32, "aswpin")                                        \
  FIELD(awvcod, 5, "awvcod")                                      \
  FIELD(aswgrp, 5, "aswgrp")                                      \
  FIELD(licence, 5, "aswliz")                                     \
  FIELD(client, 5, "aswmnd")                                      \
  FIELD(aswatp, 2, "aswatp")                                      \
  FIELD(aswaan, 50, "aswaan")                                     \
  FIELD(pnrmta, 2, "pnrmta")                                      \
  FIELD(pnrsal, 10, "pnrsal")                                     \
  FIELD(reserved, 5, "reserved: never filled")                    \
  FIELD(status, 5, "aswsta")                                      \
  FIELD(changed, 14, "aswdat as yyyymmddhh24miss")                \
  FIELD(changed_by, 50, "aswerf")                                 \
  FIELD(bsvmap, 1, "BSVMAP digit; empty when there is none")      \
  FIELD(cost_centre, 30, "PstZuoKst")                             \
  FIELD(calendar, 3, "PstBsvKal")

// One badge row, cleared before every fetch.
struct IdnRow {
  SSTRXK_RECORD_FIELDS(SSTRXK_IDN_FIELDS)
};

// SSTRxkSQL, badge master file: the badge cursor of one client (all badges
// valid today, or one badge), the BSVMAP lookup of each fetched holder and the
// two PERSONALSTAMM lookups of cost centre and calendar.

// Status of a looked-up value that does not fit its record field: reported
// rather than cut, since a cut calendar would name another calendar.
inline constexpr long kIdsValueTooLong = sql::kValueTooLong;

// The product version from which the badge file reads the holder's calendar
// as well (SQLReadKstKal); below it, only the cost centre.
inline constexpr double kCalendarLookupVersion = 5.9;
// The product version from which the full export reads the cost centre.
inline constexpr double kCostCentreLookupVersion = 5.4;

// The badges of client `client_number` valid today, holders from
// `schema`. The OPEN's status (-903 for a schema name that is no
// identifier).
long SQLOpenIDS(sql::Cursor& cursor, const char* schema, const char* client_number);
// Folded status: 0 row delivered (with the BSVMAP lookup done), 1403 no more
// rows, else the status of the failed fetch or of a BSVMAP lookup that
// failed other than by finding nothing.
long SQLFetchIDS(sql::Cursor& cursor, IdnRow& row);
// The fetch of SQLFetchIDS without its BSVMAP lookup: 0 row, 1403 no more
// rows, else the status of the failed fetch.
long SQLFetchIDSRow(sql::Cursor& cursor, IdnRow& row);
// The BSVMAP lookup SQLFetchIDS runs for a fetched row, into field 22.
long SQLReadBsvMap(IdnRow& row);
long SQLCloseIDS(sql::Cursor& cursor);

// The same for the one badge `badge`, when it is valid today.
long SQLOpenIDS_Sel(sql::Cursor& cursor, const char* schema, const char* badge, const char* client_number);
long SQLFetchIDS_Sel(sql::Cursor& cursor, IdnRow& row);
long SQLCloseIDS_Sel(sql::Cursor& cursor);

// Cost centre of the row's holder into field 23 (session schema). Returns the
// status: 0 read, 1403 no PERSONALSTAMM row (field stays empty), -2112 more
// than one row, another negative status on an error.
long SQLReadKst(IdnRow& row);
// Cost centre and calendar into fields 23 and 24; statuses as SQLReadKst,
// and kIdsValueTooLong (fields left empty) for a calendar longer than 3.
long SQLReadKstKal(IdnRow& row);

// What the holder lookups fetch of a row, in the host variables the
// single-row lookups read into.
struct BsvMapAnswer {
  std::int32_t value = 0;
  std::int16_t indicator = 0;
};
struct KstAnswer {
  FixedText<31> cost_centre;
  FixedText<51> calendar;  // as wide as the column, so a value too long is seen
  std::int16_t cost_centre_indicator = 0;
  std::int16_t calendar_indicator = 0;
};

// The full export's holder lookups read once for all persons of the
// client (the kXxxClient statements below) as tables in memory: BSVMAP, and
// the PERSONALSTAMM lookup of the product version. A table whose reading
// failed answers nobody: each badge then runs its single-row lookup, and a
// failure falls on the badge where the badge-by-badge export met it. So
// does a holder with several PERSONALSTAMM rows (-2112); one with several
// current BSVMAP rows gets no digit from the table (see export/idn/idn.cc
// for the driver's note of that case).
struct IdnClientTables {
  bool read = false;
  ClientLookup<BsvMapAnswer> bsvmap;
  ClientLookup<KstAnswer> kst;
};

// Reads the tables for the current client; `kst` for the cost centre
// lookup, `with_calendar` for the calendar too. Failures are held from the
// log and the driver's diagnostics (sql::HoldFailures).
void ReadIdnClientTables(bool kst, bool with_calendar, IdnClientTables& tables);

// The selective writer's holder lookups for one attempt of the selective
// export: for each client the queue names, read once, when its first badge
// needs them, for the persons of that client's queued badges (the
// kXxxQueued statements below) as covering tables (ClientLookup). A person
// they do not cover, or cannot be certain of, runs its single-row lookup,
// and so does every person of a client whose tables could not be read.
class QueuedHolderTables {
 public:
  // Rows all tables of an attempt hold together, about 100 bytes each (a
  // few MiB): past them, the clients still to come run the single-row
  // lookups.
  static constexpr std::size_t kMaxRows = 32768;

  explicit QueuedHolderTables(const char* key) : key_(key != nullptr ? key : "") {}

  // The tables of the run's client in the run's schema, read when first
  // asked for; failures are held from the log and the driver's
  // diagnostics.
  const IdnClientTables& For(const ExportRun& run, bool with_calendar);

 private:
  std::string key_;
  std::size_t rows_ = 0;
  std::map<std::pair<std::string, std::string>, IdnClientTables> clients_;
};

// Field 22 of `row` as SQLReadBsvMap gives it, from what the table found
// for the holder (ClientLookup::Find): the answer, no row, or several rows
// (no digit); SQLReadBsvMap itself where the table cannot tell (kAsk).
long BsvMapFromTable(LookupFind found, const BsvMapAnswer* answer, IdnRow& row);
// Fields 23 (and 24) as SQLReadKst (SQLReadKstKal) give them, from what the
// table found; the single-row lookup where it found several rows or cannot
// tell.
long KstFromTable(LookupFind found, const KstAnswer* answer, bool with_calendar, IdnRow& row);

// Statement texts. A "%s" followed by a dot stands for the client's schema
// name and is filled in with the client's schema before the text is prepared;
// ":bN" are bind variables, bound in order of appearance. The unqualified
// single-row lookups read the session's current schema, which the client
// loop has switched to the client.
namespace stmt {

// SQLOpenIDS: badges valid today of client :b0 with their holders.
inline constexpr char kIDS[] =
    "SELECT distinct aswnum, awvsto, to_char(aswgvo,'yyyymmdd'), to_char(aswgbi,'yyyymmdd'), "
    "aswpnr, pnrnam, pnrspr, aswbkl, aswpin, awvcod, aswgrp, aswliz, aswmnd, aswatp, aswaan, "
    "pnrmta, pnrsal, aswsta, to_char(aswdat,'yyyymmddhh24miss'), aswerf FROM "
    "vlsystem.vls301asw, vlsystem.vls113awv, %s.vls300pnr WHERE aswnum = awvnum AND aswpnr = "
    "pnrnum AND aswmnd = :b0 AND aswgvo <= trunc(sysdate) AND (aswgbi is null or aswgbi >= "
    "trunc(sysdate))";

// SQLOpenIDS_Sel: badge :b0 of client :b1, when valid today.
inline constexpr char kIDS_Sel[] =
    "SELECT distinct aswnum, awvsto, to_char(aswgvo,'yyyymmdd'), to_char(aswgbi,'yyyymmdd'), "
    "aswpnr, pnrnam, pnrspr, aswbkl, aswpin, awvcod, aswgrp, aswliz, aswmnd, aswatp, aswaan, "
    "pnrmta, pnrsal, aswsta, to_char(aswdat,'yyyymmddhh24miss'), aswerf FROM "
    "vlsystem.vls301asw, vlsystem.vls113awv, %s.vls300pnr WHERE awvnum = :b0 AND aswnum = "
    "awvnum AND aswpnr = pnrnum AND aswmnd = :b1 AND aswgvo <= trunc(sysdate) AND (aswgbi is "
    "null or aswgbi >= trunc(sysdate))";

// SQLFetchIDS, SQLFetchIDS_Sel: BSVMAP of holder :b2, current row.
inline constexpr char kBsvMap[] =
    "select coalesce (BSVMAP,0) into :b0:b1 from Vls310Bsv where ((BsvPnr=:b2 and "
    "BsvGvo<=trunc(SYSDATE)) and (BsvGbi>=trunc(SYSDATE) or BsvGbi is null ))";

// SQLReadKst: cost centre of person :b2.
inline constexpr char kReadKst[] = "select PstZuoKst into :b0:b1 from PERSONALSTAMM where PstPnrNum=:b2";

// SQLReadKstKal: cost centre and calendar of person :b4.
inline constexpr char kReadKstKal[] =
    "select PstZuoKst ,PstBsvKal into :b0:b1,:b2:b3 from PERSONALSTAMM where PstPnrNum=:b4";

// The holder lookups of the full export for all persons of the client,
// read into the client's tables (IdnClientTables): each stands for the
// single-row lookup of the same name above, run for every person, the
// person's number first and the WHERE conditions that do not name the
// person unchanged.
// kBsvMap for all persons.
inline constexpr char kBsvMapClient[] =
    "select BsvPnr, coalesce (BSVMAP,0) from Vls310Bsv where ((BsvGvo<=trunc(SYSDATE)) and "
    "(BsvGbi>=trunc(SYSDATE) or BsvGbi is null ))";
// kReadKst for all persons.
inline constexpr char kReadKstClient[] = "select PstPnrNum, PstZuoKst from PERSONALSTAMM";
// kReadKstKal for all persons.
inline constexpr char kReadKstKalClient[] = "select PstPnrNum, PstZuoKst ,PstBsvKal from PERSONALSTAMM";

// The selective writer's holder lookups for the persons of the badges of
// client :b0 queued under download key :b1, read into the attempt's
// covering tables (QueuedHolderTables): each stands for the single-row
// lookup of the same name above, run for every such person in the client's
// schema, which is the session's when the single-row lookup runs. The
// person comes first, then the lookup's key column joined to it as the
// single-row lookup compares it with the bound person (NULL where the person
// has no row), with the WHERE conditions that do not name the person
// unchanged.
// kBsvMap for the queued persons.
inline constexpr char kBsvMapQueued[] =
    "select a.aswpnr, BsvPnr, coalesce (BSVMAP,0) from (select distinct aswpnr from vlsystem.vls301asw where "
    "aswmnd = :b0 and aswnum in (select dnlasw from vlsystem.vlsaswdnl where dnlkey = :b1)) a left join "
    "%s.Vls310Bsv on (BsvPnr = a.aswpnr and (BsvGvo<=trunc(SYSDATE)) and (BsvGbi>=trunc(SYSDATE) or BsvGbi is "
    "null ))";
// kReadKst for the queued persons.
inline constexpr char kReadKstQueued[] =
    "select a.aswpnr, PstPnrNum, PstZuoKst from (select distinct aswpnr from vlsystem.vls301asw where aswmnd = "
    ":b0 and aswnum in (select dnlasw from vlsystem.vlsaswdnl where dnlkey = :b1)) a left join %s.PERSONALSTAMM "
    "on PstPnrNum = a.aswpnr";
// kReadKstKal for the queued persons.
inline constexpr char kReadKstKalQueued[] =
    "select a.aswpnr, PstPnrNum, PstZuoKst ,PstBsvKal from (select distinct aswpnr from vlsystem.vls301asw "
    "where aswmnd = :b0 and aswnum in (select dnlasw from vlsystem.vlsaswdnl where dnlkey = :b1)) a left join "
    "%s.PERSONALSTAMM on PstPnrNum = a.aswpnr";

}  // namespace stmt

// The job for type code IDN: 0 done, 1 file not opened, 2 database error.
JobResult Fill_IDSTAMM(ExportRun& run);

// Writes the records of badge `badge` of the run's client (the caller has
// switched the session schema and set the run's schema and client number)
// to the output path + "//idstamm_upd.imp"; the first call
// of a run replaces the file, later calls append. 0 done, 1 file not opened,
// 2 database error.
JobResult Fill_IDSTAMM_Upd(ExportRun& run, SelectiveRun& selective, const char* badge);

// The same, with the holder lookups answered from the attempt's tables
// where they are certain (`holders`; nullptr: every badge runs its
// single-row lookups).
JobResult Fill_IDSTAMM_Upd(ExportRun& run, SelectiveRun& selective, const char* badge,
                           QueuedHolderTables* holders);

// Writes one badge record (367 characters and CR LF) to the run's file.
void Write_IDSTAMM(ExportRun& run, const IdnRow& row);

#endif  // SSTRXK_EXPORT_IDN_IDN_H_
