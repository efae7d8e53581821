// The balance file SALDO (type code SLD): one line for every badge valid
// today in every client, with the balance values of the badge's person, the
// summary fields of the balance mapping and, at the premium site, the
// premium percentages.
#ifndef SSTRXK_EXPORT_SLD_SLD_H_
#define SSTRXK_EXPORT_SLD_SLD_H_

#include <array>
#include <cstdint>
#include <string>

#include "base/fixed_record.h"
#include "base/fixed_text.h"
#include "db/sql_runtime.h"
#include "export/common/client_lookup.h"
#include "runctl/export_run.h"
#include "runctl/job_result.h"

// The two records the balance export fills for every badge: the balance
// record SaldoRecord, one text per field of the SALDO line, and the value
// record SaldoValues, the numbers the value sources read and the balance
// mapping sums up. Each text field holds at most its field width.

// Number of summary fields F01 ... F10.
inline constexpr int kSaldoSummaryFields = 10;

// The balance record SALDO, 432 characters: one badge's balances. The
// hours-and-minutes fields W02 ... W16 default to "      0,00", Amp to "   -1"
// (InitSaldoRecord).
#define SSTRXK_SALDO_FIELDS(FIELD, FIELD_HOLDING)                                                    \
  FIELD(Idn, 50, "ASWNUM, the badge number")                                                         \
  FIELD(Sto, 8, "AWVSTO, the badge's site number")                                                   \
  FIELD(Liz, 5, "ASWLIZ, the licence number")                                                        \
  FIELD(Mnd, 5, "ASWMND, the client number")                                                         \
  FIELD(W01, 8, "date of the last balance day, yyyymmdd")                                            \
  FIELD(W02, 10, "SA1 in hours and minutes")                                                         \
  FIELD(W03, 10, "vacation carry-over UVJ")                                                          \
  FIELD(W04, 10, "ULJ")                                                                              \
  FIELD(W05, 10, "vacation days UGE")                                                                \
  FIELD(W06, 10, "UVP")                                                                              \
  FIELD(W07, 10, "URS")                                                                              \
  FIELD(W08, 10, "UAN")                                                                              \
  FIELD(W09, 10, "SA2 in hours and minutes")                                                         \
  FIELD(W10, 10, "SA3 in hours and minutes")                                                         \
  FIELD(W11, 10, "SA4 in hours and minutes")                                                         \
  FIELD(W12, 10, "SA5 in hours and minutes")                                                         \
  FIELD(W13, 10, "SA6 in hours and minutes")                                                         \
  FIELD(W14, 10, "SA7 in hours and minutes")                                                         \
  FIELD(W15, 10, "SA1 + SA2")                                                                        \
  FIELD(W16, 10, "SA2 + SA3")                                                                        \
  FIELD(F01, 20, "summary field 1: title (12) and value (8)")                                        \
  FIELD(F02, 20, "summary field 2: title (12) and value (8)")                                        \
  FIELD(F03, 20, "summary field 3: title (12) and value (8)")                                        \
  FIELD(F04, 20, "summary field 4: title (12) and value (8)")                                        \
  FIELD(F05, 20, "summary field 5: title (12) and value (8)")                                        \
  FIELD(F06, 20, "summary field 6: title (12) and value (8)")                                        \
  FIELD(F07, 20, "summary field 7: title (12) and value (8)")                                        \
  FIELD(F08, 20, "summary field 8: title (12) and value (8)")                                        \
  FIELD(F09, 20, "summary field 9: title (12) and value (8)")                                        \
  FIELD(F10, 20, "summary field 10: title (12) and value (8); the premium text at the premium site") \
  FIELD(Amp, 5, "traffic-light value, right-aligned")

struct SaldoRecord {
  SSTRXK_RECORD_FIELDS(SSTRXK_SALDO_FIELDS)
};

// Summary field number p (1 ... 10) of `record`.
inline FixedText<21>& SummaryField(SaldoRecord& record, int p) {
  FixedText<21>* fields[kSaldoSummaryFields] = {&record.F01, &record.F02, &record.F03, &record.F04,
                                                &record.F05, &record.F06, &record.F07, &record.F08,
                                                &record.F09, &record.F10};
  return *fields[p - 1];
}

// The values of one badge's person, cleared before the first source runs.
struct SaldoValues {
  FixedText<9> BalanceDate;  // yyyymmdd of the balance row read
  std::int32_t SA1 = 0;      // balance sums of that day in minutes
  std::int32_t SA2 = 0;
  std::int32_t SA3 = 0;
  std::int32_t SA4 = 0;
  std::int32_t SA5 = 0;
  std::int32_t SA6 = 0;
  std::int32_t SA7 = 0;
  double UVJ = 0.0;  // vacation carry-over
  double ULJ = 0.0;
  double UGE = 0.0;  // vacation days
  double UVP = 0.0;
  double URS = 0.0;
  double UAN = 0.0;  // vacation entitlement
  double SVJ = 0.0;  // shift time-off, yearly value
  double SGE = 0.0;  // shift time-off of yesterday
  double SVP = 0.0;
  double SRS = 0.0;
  double SAN = 0.0;
  double SAT = 0.0;
  double FieldSum[kSaldoSummaryFields] = {};  // running sums of F01 ... F10
  std::int32_t AmpValue = -1;                 // -1 when no value was read
};

// SSTRxkSQL, balance file: the badge cursor of a client and the five value
// sources of a badge's person (vacation carry-over, vacation days, shift
// time-off, balance values, traffic-light account). Every statement names the
// current client's schema, which the caller gives; client and person numbers are bound.

// The person number of a badge: at most 8 characters.
using SaldoPerson = FixedText<9>;

// Opens the badge cursor: the badges of client `client_number` valid today.
// The OPEN's status (-903 when `schema` is no schema name).
long SQLOpenSald(sql::Cursor& cursor, const char* schema, const char* client_number);

// Fetches the next badge into Idn, Sto, Liz, Mnd of `record` and its person
// number into `person`. 0 row delivered (also when a column was NULL), 1403
// no more badges (also for -1002); any other status is returned as it is and
// nothing is copied.
long SQLFetchSald(sql::Cursor& cursor, SaldoRecord& record, SaldoPerson& person);

// Closes the badge cursor; the status is of no interest to callers.
long SQLCloseSald(sql::Cursor& cursor);

// The value sources. Each reads the first row of its query for `person` in `schema`;
// with a row (status 0 or -1405) it stores the values in `values` and writes
// its fields of `record` and returns 0; otherwise both stay as they were and
// the fetch status is returned (1403 no row, anything else an error). A NULL
// column leaves its value as it was.

// Vacation carry-over of the current year: UVJ, UAN, ULJ; W03, W08, W04.
long SQLGetUrlaubsvortraege(const char* schema, const char* person, SaldoRecord& record, SaldoValues& values);
// Vacation days of the latest row before now: UGE, UVP, URS; W05, W06, W07.
long SQLGetUrlaubstage(const char* schema, const char* person, SaldoRecord& record, SaldoValues& values);
// Shift time-off of yesterday (SAN, SGE, SRS, SVP, SAT), then, only with that
// row, the yearly value SVJ; the status of the yearly query is returned.
// Writes no field.
long SQLGetSchichtfreizeit(const char* schema, const char* person, SaldoRecord& record, SaldoValues& values);
// Balance sums of the latest balance day before today: BalanceDate, SA1 ...
// SA7; W01, W02, W09 ... W16.
long SQLGetSaldenwerte(const char* schema, const char* person, SaldoRecord& record, SaldoValues& values);
// Traffic-light value of the latest day before today: AmpValue; Amp.
long SQLGetAmpelkonto(const char* schema, const char* person, SaldoRecord& record, SaldoValues& values);

// What a value source's query fetches of one row: its columns in
// select-list order, each with its indicator (-1 for NULL: the value it
// would fill stays as it was).
template <std::size_t N>
struct SaldoNumberRow {
  std::array<double, N> value{};
  std::array<std::int16_t, N> indicator{};
};
// The balance values' row: the day and the seven sums.
struct SaldoBalanceRow {
  FixedText<9> date;
  std::array<std::int32_t, 7> sum{};
  std::array<std::int16_t, 8> indicator{};
};
// The traffic-light account's row.
struct SaldoAmpelRow {
  std::int32_t value = 0;
  std::int16_t indicator = 0;
};

// The value sources' queries read once for all persons of a client (the
// kXxxClient statements below), as tables in memory. A table whose reading
// failed answers nobody: each badge then runs the single-row query, which
// meets the failure, if at all, at the badge where the run always met it.
struct SaldoClientTables {
  ClientLookup<SaldoNumberRow<3>> urlaubsvortraege;
  ClientLookup<SaldoNumberRow<3>> urlaubstage;
  ClientLookup<SaldoNumberRow<5>> schichtfreizeit;
  ClientLookup<SaldoNumberRow<1>> schichtfreizeit_jahr;
  ClientLookup<SaldoBalanceRow> saldenwerte;
  ClientLookup<SaldoAmpelRow> ampelkonto;
};

// Reads the tables of the client whose schema is `schema`: six statements
// and, for each, the description of its key column. Failures are held from
// the log and the driver's diagnostics (sql::HoldFailures); the single-row
// queries report them where the run meets them.
void ReadSaldoClientTables(const char* schema, SaldoClientTables& tables);

// The value sources as the job runs them: each answers from its table
// where the table is certain of the answer (see client_lookup.h), and runs
// its single-row query (SQLGetUrlaubsvortraege ...) otherwise, with the same
// results and statuses as that query.
enum class SaldoSource { kUrlaubsvortraege, kUrlaubstage, kSchichtfreizeit, kSaldenwerte, kAmpelkonto };
long GetSaldoSource(SaldoSource source, const SaldoClientTables& tables, const char* schema,
                    const char* person, SaldoRecord& record, SaldoValues& values);

// Statement texts. A "%s" followed by a dot stands for the client's schema
// name; ":bN" are bind variables, bound in order of appearance.
namespace stmt {

// SQLOpenSald: badges valid today of client :b0.
inline constexpr char kSald[] =
    "SELECT DISTINCT ASWNUM, AWVSTO , ASWLIZ, ASWMND, ASWPNR FROM VLSYSTEM.VLS301ASW, "
    "VLSYSTEM.VLS113AWV, %s.VLS300PNR WHERE aswnum = awvnum AND aswmnd = :b0 AND aswpnr = "
    "pnrnum AND ((to_date(sysdate) >= aswGVO AND ASWGBI is null) OR (to_date(sysdate) <= "
    "aswgbi AND aswGvo is null) OR (to_date(sysdate) >= aswgvo AND to_date(sysdate)<= "
    "aswgbi))";

// SQLGetUrlaubsvortraege: vacation carry-over of person :b0, this year.
inline constexpr char kUrlaubsvortraege[] =
    "SELECT COALESCE(urvvjr, 0.0), COALESCE(urvgur, 0.0), COALESCE(urvgur, 0.0) - "
    "COALESCE(urvvjr, 0.0) + COALESCE(urvvtg, 0.0) FROM %s.vls332urv WHERE urvpnr = :b0 AND "
    "to_char(sysdate,'YYYY') = urvjhr";

// SQLGetUrlaubstage: latest vacation days before now; :b0 and :b1 the person.
inline constexpr char kUrlaubstage[] =
    "SELECT utggut, utgvtg, utgrtg FROM %s.vls332utg WHERE utgdtm = (SELECT max(utgdtm) FROM "
    "%s.vls332utg WHERE UTGDTM < sysdate AND UTGPNR= :b0) AND UTGPNR = :b1";

// SQLGetSchichtfreizeit, first query: yesterday's shift time-off of person :b0.
inline constexpr char kSchichtfreizeit[] =
    "SELECT sfzans, sfzgen, sfzrst, sfzvpl, sfzant FROM %s.vls332sfz WHERE sfzdtm = "
    "to_date(trunc(sysdate) - 1) AND sfzpnr = :b0";

// SQLGetSchichtfreizeit, second query: yearly value of person :b0.
inline constexpr char kSchichtfreizeitJahr[] =
    "SELECT sfvvtg FROM %s.vls332sfv WHERE sfvpnr = :b0 AND sfvjhr = to_char(sysdate-1, "
    "'yyyy')";

// SQLGetSaldenwerte: balance sums of the last day before today; :b0, :b1 the person.
inline constexpr char kSaldenwerte[] =
    "SELECT to_char(tgbdtm,'yyyymmdd'), (tgbsa1 + tgbvt1), (tgbsa2 + tgbvt2), (tgbsa3 + "
    "tgbvt3), (tgbsa4 + tgbvt4), (tgbsa5 + tgbvt5), (tgbsa6 + tgbvt6), (tgbsa7 + tgbvt7) FROM "
    "%s.vls320tgb WHERE tgbztr = 1 AND tgbpnr = :b0 AND tgbdtm = (SELECT max(tgbdtm) FROM "
    "%s.vls320tgb WHERE tgbDTM < trunc(sysdate) AND tgbpnr = :b1 AND tgbztr = 1 )";

// SQLGetAmpelkonto: traffic-light value of the last day before today; :b0, :b1 the person.
inline constexpr char kAmpelkonto[] =
    "SELECT TagAkp FROM %s.Vls327Tag WHERE TagPnr = :b0 AND TagTag = (SELECT max(TagTAg) FROM "
    "%s.Vls327Tag WHERE TagPnr = :b1 AND TagTag < trunc(sysdate))";

// The value sources' queries for all persons of a client, read into the
// client's tables (SaldoClientTables): each stands for the single-row query
// of the same name above, run for every person of the client. The key
// column leads; the other columns are the single-row query's select list.
// Where the single-row query takes the latest day before a moment by a
// subquery, the query here takes it per person by a grouped subquery over
// the same conditions.

// kUrlaubsvortraege for all persons.
inline constexpr char kUrlaubsvortraegeClient[] =
    "SELECT urvpnr, COALESCE(urvvjr, 0.0), COALESCE(urvgur, 0.0), COALESCE(urvgur, 0.0) - "
    "COALESCE(urvvjr, 0.0) + COALESCE(urvvtg, 0.0) FROM %s.vls332urv WHERE to_char(sysdate,'YYYY') = urvjhr";

// kUrlaubstage for all persons.
inline constexpr char kUrlaubstageClient[] =
    "SELECT t.UTGPNR, t.utggut, t.utgvtg, t.utgrtg FROM %s.vls332utg t, (SELECT UTGPNR AS pnr, "
    "max(utgdtm) AS dtm FROM %s.vls332utg WHERE UTGDTM < sysdate GROUP BY UTGPNR) m WHERE t.utgdtm = "
    "m.dtm AND t.UTGPNR = m.pnr";

// kSchichtfreizeit for all persons.
inline constexpr char kSchichtfreizeitClient[] =
    "SELECT sfzpnr, sfzans, sfzgen, sfzrst, sfzvpl, sfzant FROM %s.vls332sfz WHERE sfzdtm = "
    "to_date(trunc(sysdate) - 1)";

// kSchichtfreizeitJahr for all persons.
inline constexpr char kSchichtfreizeitJahrClient[] =
    "SELECT sfvpnr, sfvvtg FROM %s.vls332sfv WHERE sfvjhr = to_char(sysdate-1, 'yyyy')";

// kSaldenwerte for all persons.
inline constexpr char kSaldenwerteClient[] =
    "SELECT t.tgbpnr, to_char(t.tgbdtm,'yyyymmdd'), (t.tgbsa1 + t.tgbvt1), (t.tgbsa2 + t.tgbvt2), "
    "(t.tgbsa3 + t.tgbvt3), (t.tgbsa4 + t.tgbvt4), (t.tgbsa5 + t.tgbvt5), (t.tgbsa6 + t.tgbvt6), "
    "(t.tgbsa7 + t.tgbvt7) FROM %s.vls320tgb t, (SELECT tgbpnr AS pnr, max(tgbdtm) AS dtm FROM "
    "%s.vls320tgb WHERE tgbDTM < trunc(sysdate) AND tgbztr = 1 GROUP BY tgbpnr) m WHERE t.tgbztr = 1 "
    "AND t.tgbpnr = m.pnr AND t.tgbdtm = m.dtm";

// kAmpelkonto for all persons.
inline constexpr char kAmpelkontoClient[] =
    "SELECT t.TagPnr, t.TagAkp FROM %s.Vls327Tag t, (SELECT TagPnr AS pnr, max(TagTAg) AS dtm FROM "
    "%s.Vls327Tag WHERE TagTag < trunc(sysdate) GROUP BY TagPnr) m WHERE t.TagPnr = m.pnr AND t.TagTag = "
    "m.dtm";

}  // namespace stmt

// The site whose clients get premium data.
inline constexpr char kPraemienSite[] = "42381";

// The job for type code SLD: 0 done, 1 file not opened, 2 database error.
JobResult Fill_SALDO(ExportRun& run);

// Clears `record` and sets the defaults: "      0,00" in W02 ... W16,
// "   -1" in Amp, the other fields empty.
void InitSaldoRecord(SaldoRecord& record);

// The SALDO line of `record`, 432 characters, without line end.
std::string SaldoLine(const SaldoRecord& record);

// Writes the line of `record` and CR LF to the run's file.
void WriteSaldoRecord(ExportRun& run, const SaldoRecord& record);

#endif  // SSTRXK_EXPORT_SLD_SLD_H_
