// The two records the balance export fills for every badge: the balance
// record SaldoRecord, one text per field of the SALDO line, and the value
// record SaldoValues, the numbers the value sources read and the balance
// mapping sums up. Each text field holds at most its field width.
#ifndef SSTRXK_EXPORT_SLD_SLD_RECORD_H_
#define SSTRXK_EXPORT_SLD_SLD_RECORD_H_

#include <cstdint>

#include "base/fixed_record.h"
#include "base/fixed_text.h"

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
  FixedText<21>* fields[kSaldoSummaryFields] = {&record.F01, &record.F02, &record.F03, &record.F04, &record.F05,
                                                &record.F06, &record.F07, &record.F08, &record.F09, &record.F10};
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

#endif  // SSTRXK_EXPORT_SLD_SLD_RECORD_H_
