// The system schema's own tables of the generated installation and the
// indexes of both schemas (see benchgen_writers.h).
#include <string>

#include "benchgen_dates.h"
#include "benchgen_random.h"
#include "benchgen_writers.h"

namespace {

// Day type of a weekday in system calendar `calendar`: 1 working day,
// 2 Saturday, 3 Sunday.
int SystemDayType(int calendar, int weekday) {
  // Traced: calendar 3 gives 1 on any day. Weekdays 1 to 5 give 1 in every calendar. Weekday 6
  // gives 1 in calendar 2 and 2 in calendar 1. Weekday 7 gives 3 in calendars 1 and 2.
  if (calendar == 3 || weekday <= 5) return 1;
  if (weekday == 6) return calendar == 2 ? 1 : 2;
  return 3;
}

void WriteClients(SchemaFile& file, const Settings& settings) {
  // The generator is made from the seed alone, so a run with the same seed writes the same client
  // rows.
  Random random(settings.seed, 1);
  for (int client = 1; client <= settings.clients; ++client) {
    // The change time is a day number minus 1 to 900 days, plus a fraction of a day. With draws 10
    // and 43200 and today 45000, it is 44990.5.
    const double changed = settings.today - random.Between(1, 900) + random.Between(0, 86399) / 86400.0;
    // The values follow the table's column order, since Insert binds them to the placeholders one
    // by one.
    file.Insert("VLS112MND", kLicence, ClientNumber(client), "Mandant " + ClientNumber(client), "0", changed,
                "admin", 0, SchemaName(client), SiteNumber(client));
  }
  // A client listed in the client master file only.
  const std::string listed = ClientNumber(settings.clients + 1);
  // With two clients this row is client "3". Its name, time, schema and site are NULL, and it has
  // no schema of its own.
  file.Insert("VLS112MND", kLicence, listed, kNull, "1", kNull, "admin", 1, kNull, kNull);
}

void WriteLicences(SchemaFile& file) {
  // The licence rows are fixed and do not depend on the settings.
  file.Insert("VLS110LIZ", "7418-002-01", "05.40");
  file.Insert("VLS110LIZ", "7418-002-02", "05.90");
  file.Insert("VLS110LIZ", "7418-001-01", "06.10");
}

void WriteDays(SchemaFile& file, const Settings& settings) {
  // The last day is computed once; both loops below cover the same range of days.
  const int last = LastCalendarDay(settings.today);
  for (int day = FirstCalendarDay(settings.today); day <= last; ++day) {
    // One row per day; the day number is stored as a double.
    file.Insert("VLS133BAK", static_cast<double>(day), Weekday(day));
  }
  // Each system calendar gets a row for every day, so VLS133KAL holds three times the rows of
  // VLS133BAK. For four years of 1461 days that is 4383 rows.
  for (int calendar = 1; calendar <= kSystemCalendars; ++calendar) {
    for (int day = FirstCalendarDay(settings.today); day <= last; ++day) {
      file.Insert("VLS133KAL", calendar, static_cast<double>(day), SystemDayType(calendar, Weekday(day)));
    }
  }
}

}  // namespace

// All three writers fill the same open file, inside the transaction that Create began.
void WriteSystemTables(SchemaFile& file, const Settings& settings) {
  WriteClients(file, settings);
  WriteLicences(file);
  WriteDays(file, settings);
}

void WriteSystemIndexes(SchemaFile& file) {
  // One Execute runs all these statements in turn. Each index needs its table to exist, and the
  // first failure stops the rest and is kept for Finish.
  file.Execute(
      "CREATE INDEX ASW_NUM ON VLS301ASW (ASWNUM);"
      "CREATE INDEX ASW_PNR ON VLS301ASW (ASWPNR);"
      "CREATE INDEX ASW_MND ON VLS301ASW (ASWMND);"
      "CREATE INDEX AWV_NUM ON VLS113AWV (AWVNUM);"
      "CREATE INDEX BKL_ASW ON VLS301BKL (BKLASW);"
      "CREATE INDEX ZLS_TRM ON VLS401ZLS (ZLSTRM, ZLSLES);"
      "CREATE INDEX ZLS_ZKO ON VLS401ZLS (ZLSZKO);"
      "CREATE INDEX ZKO_NUM ON VLS402ZKO (ZKONUM);"
      "CREATE INDEX ZBR_ZBK ON VLS404ZBR (ZBRZBK);"
      "CREATE INDEX ZBR_ZKO ON VLS404ZBR (ZBRZKO);"
      "CREATE INDEX ZUZ_NUM ON VLS402ZUZ (ZUZNUM);"
      "CREATE INDEX KAL_DTM ON VLS133KAL (KALNUM, KALDTM);"
      "CREATE INDEX BAK_DTM ON VLS133BAK (BAKDTM);"
      "CREATE INDEX DNL_KEY ON VLSASWDNL (DNLKEY);");
}

// Run once per client schema file; its tables are those of a client schema, not of VLSYSTEM.
void WriteClientIndexes(SchemaFile& file) {
  file.Execute(
      "CREATE INDEX PNR_NUM ON VLS300PNR (PNRNUM);"
      "CREATE INDEX BSV_PNR ON VLS310BSV (BSVPNR);"
      "CREATE INDEX PST_PNR ON PERSONALSTAMM (PSTPNRNUM);"
      "CREATE INDEX KA2_DTM ON VLS133KA2 (KA2NUM, KA2DTM);"
      "CREATE INDEX DI2_KEY ON VLS122DI2 (DI2KEY);"
      "CREATE INDEX BVF_PNR ON VLS382BVF (BVFPNR);"
      "CREATE INDEX ZUO_PNR ON VLS311ZUO (ZUOPNR);"
      "CREATE INDEX ZTG_PNR ON VLS329ZTG (ZTGPNR, ZTGVON);"
      "CREATE INDEX URV_PNR ON VLS332URV (URVPNR);"
      "CREATE INDEX UTG_PNR ON VLS332UTG (UTGPNR, UTGDTM);"
      "CREATE INDEX SFZ_PNR ON VLS332SFZ (SFZPNR, SFZDTM);"
      "CREATE INDEX SFV_PNR ON VLS332SFV (SFVPNR);"
      "CREATE INDEX TGB_PNR ON VLS320TGB (TGBPNR, TGBDTM);"
      "CREATE INDEX TAG_PNR ON VLS327TAG (TAGPNR, TAGTAG);");
}
