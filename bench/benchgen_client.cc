// The tables of a client schema that do not belong to one person (see
// benchgen_writers.h): cost centres, the two client calendars with the
// German public holidays of four years, day types, the dictionary,
// function codes and working-time models.
#include <optional>
#include <string>
#include <vector>

#include "benchgen_dates.h"
#include "benchgen_random.h"
#include "benchgen_writers.h"

namespace {

// The day is a day number as built by DayNumber, and the day type is one of the codes that
// WriteDayTypes defines.
struct Holiday {
  int day;
  int day_type;  // 20 holiday, 21 half holiday
};

// The holidays of a year in client calendar `calendar`: calendar 2 is a
// site in another state, with other regional holidays.
std::vector<Holiday> HolidaysOf(int year, int calendar) {
  // Movable days are counted from Easter Sunday: easter - 2 is the Friday before, easter + 1 and
  // easter + 50 are Mondays, and easter + 39 and easter + 60 are Thursdays.
  const int easter = EasterSunday(year);
  std::vector<Holiday> days = {
      {DayNumber(year, 1, 1), 20},   {easter - 2, 20},  {easter + 1, 20},
      {DayNumber(year, 5, 1), 20},   {easter + 39, 20}, {easter + 50, 20},
      {DayNumber(year, 10, 3), 20},  {DayNumber(year, 12, 24), 21}, {DayNumber(year, 12, 25), 20},
      {DayNumber(year, 12, 26), 20}, {DayNumber(year, 12, 31), 21}};
  // Calendar 1 ends with 14 entries. Any other calendar number gets the single August date
  // instead, ending with 12.
  if (calendar == 1) {
    days.push_back({DayNumber(year, 1, 6), 20});
    days.push_back({easter + 60, 20});
    days.push_back({DayNumber(year, 11, 1), 20});
  } else {
    days.push_back({DayNumber(year, 8, 15), 20});
  }
  return days;
}

// The list is searched before the weekday, so a holiday on a weekend keeps its holiday code; for
// example, 24 December on a Sunday gives 21, not 3. When two entries fall on the same day, the
// first listed wins.
int ClientDayType(int day, const std::vector<Holiday>& holidays) {
  for (const Holiday& h : holidays) {
    if (h.day == day) return h.day_type;
  }
  const int weekday = Weekday(day);
  // Weekdays 1 to 5 give day type 1, 6 gives 2 and 7 gives 3, matching the first three rows of
  // WriteDayTypes.
  return weekday <= 5 ? 1 : weekday == 6 ? 2 : 3;
}

// Each calendar gets one row for every day from the first to the last calendar day, both included.
// Holidays are gathered for every year that range touches, so days on both sides of a new year are
// typed correctly.
void WriteCalendars(SchemaFile& file, const Settings& settings) {
  const int first = FirstCalendarDay(settings.today);
  const int last = LastCalendarDay(settings.today);
  for (int calendar = 1; calendar <= 2; ++calendar) {
    std::vector<Holiday> holidays;
    for (int year = YearOf(first); year <= YearOf(last); ++year) {
      for (const Holiday& h : HolidaysOf(year, calendar)) holidays.push_back(h);
    }
    for (int day = first; day <= last; ++day) {
      file.Insert("VLS133KA2", calendar, static_cast<double>(day), ClientDayType(day, holidays));
    }
  }
}

// The day-type numbers here must stay in step with what ClientDayType and HolidaysOf produce.
void WriteDayTypes(SchemaFile& file) {
  file.Insert("VLS132TT2", 1, "Arbeitstag", "A", 0);
  file.Insert("VLS132TT2", 2, "Samstag", "S", 0);
  file.Insert("VLS132TT2", 3, "Sonntag", "S", 0);
  file.Insert("VLS132TT2", 20, "Feiertag", "F", 1);
  file.Insert("VLS132TT2", 21, "Halber Feiertag", "H", 1);
  // Dictionary entries are keyed by the day-type code followed by '#'. Under 1 they hold the
  // German text and under 2 the English text.
  file.Insert("VLS122DI2", "20#", "TT2TXT", 1, "Gesetzlicher Feiertag");
  file.Insert("VLS122DI2", "20#", "TT2TXT", 2, "Public holiday");
  file.Insert("VLS122DI2", "21#", "TT2TXT", 1, kNull);
  file.Insert("VLS122DI2", "21#", "TT2TXT", 2, "Half holiday");
  file.Insert("VLS122DI2", "20#", "TT2KRT", 2, "P");
}

// Every draw comes from the client's one stream, so adding, removing or reordering a draw changes
// every later value of that client.
void WriteCostCentres(SchemaFile& file, Random& random, int count) {
  static const char* const kTexts[] = {"Verwaltung", "Produktion", "Lager", "Versand", "Einkauf",
                                       "Technik",    "Vertrieb",   "Qualität", "Werkstatt", "Kantine"};
  static const char* const kUsers[] = {"admin", "meier", "personal"};
  for (int k = 0; k < count; ++k) {
    // The count runs from -5 to 60 and is NULL in a tenth of the rows.
    std::optional<int> count_value = random.Between(-5, 60);
    if (random.Chance(10)) count_value.reset();
    // The status is NULL in half of the rows and 0 or 1 otherwise; one in twenty is then
    // overwritten with 4 or 8.
    std::optional<int> status = random.Chance(50) ? std::optional<int>() : std::optional<int>(random.Below(2));
    if (random.Chance(5)) status = random.Chance(50) ? 4 : 8;
    file.Insert("O1003KSTSTELLE", CostCentre(k), std::string(random.Pick(kTexts)) + " " + std::to_string(k + 1),
                random.Pick(kUsers), count_value, status);
  }
}

// No randomness is used here, so every client schema gets the same twenty codes.
void WriteFunctionCodes(SchemaFile& file) {
  static const char* const kTexts[] = {"Urlaub",      "Krankheit",    "Dienstreise", "Schulung",  "Gleitzeitausgleich",
                                       "Sonderurlaub", "Kur",         "Elternzeit",  "Berufsschule", "Arztbesuch",
                                       "Homeoffice",  "Seminar",      "Messe",       "Bereitschaft", "Freistellung",
                                       "Kind krank",  "Betriebsrat",  "Umzug",       "Hochzeit",  "Zeitausgleich"};
  for (int code = 1; code <= 20; ++code) {
    // The short text is the code's letter: code 1 gives 'A' and code 20 gives 'T'. Code 5 gets a
    // single blank instead of 'E'.
    const std::string short_text(1, static_cast<char>('A' + code - 1));
    std::optional<int> terminal_code = code * 10;
    // Codes 3, 10 and 17 have no terminal code, and codes 4 and 13 get 0 in the last column.
    if (code % 7 == 3) terminal_code.reset();
    file.Insert("VLS131FCD", code, code == 5 ? std::string(" ") : short_text, kTexts[code - 1], code % 3 + 1,
                terminal_code, code % 9 == 4 ? 0 : 1);
  }
}

// All models start 2000 days before the first calendar day. Model 3 ends on that day and the
// others stay open. Absences in people.cc refer to models 1, 2 and 4.
void WriteWorkingTimeModels(SchemaFile& file, const Settings& settings) {
  const double since = FirstCalendarDay(settings.today) - 2000;
  file.Insert("VLS140AZV", 1, since, kNull, 480);
  file.Insert("VLS140AZV", 2, since, kNull, 0);
  file.Insert("VLS140AZV", 3, since, static_cast<double>(FirstCalendarDay(settings.today)), 480);
  file.Insert("VLS140AZV", 4, since, kNull, 240);
}

}  // namespace

// The stream 3000 + client is drawn from only by the cost centres. Calendars, day types, function
// codes and models come out the same for every client.
void WriteClientTables(SchemaFile& file, const Settings& settings, int client) {
  Random random(settings.seed, 3000 + static_cast<unsigned>(client));
  WriteCostCentres(file, random, SizesFor(settings.holders).cost_centres);
  WriteCalendars(file, settings);
  WriteDayTypes(file);
  WriteFunctionCodes(file);
  WriteWorkingTimeModels(file, settings);
}
