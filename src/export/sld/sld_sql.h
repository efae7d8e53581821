// SSTRxkSQL, balance file: the badge cursor of a client and the five value
// sources of a badge's person (vacation carry-over, vacation days, shift
// time-off, balance values, traffic-light account). Every statement names the
// current client's schema, which the caller gives; client and person numbers are bound.
#ifndef SSTRXK_EXPORT_SLD_SLD_SQL_H_
#define SSTRXK_EXPORT_SLD_SLD_SQL_H_

#include "base/fixed_text.h"
#include "db/sql_runtime.h"
#include "export/sld/sld_record.h"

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

}  // namespace stmt

#endif  // SSTRXK_EXPORT_SLD_SLD_SQL_H_
