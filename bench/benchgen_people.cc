// The persons of a client schema and everything kept per person (see
// benchgen_writers.h). Two in a hundred persons hold no badge. Absences
// reach back eighteen months and a little ahead, each day of them with its
// daily working-time model; balances, traffic-light values and shift
// time-off cover the last month, vacation values the last half year.
#include <optional>
#include <set>
#include <string>

#include "benchgen_dates.h"
#include "benchgen_random.h"
#include "benchgen_writers.h"

namespace {

// One writer serves all persons of a client. Person is set before each person, and Master sets
// cost_centre for Absences to use. All methods share one stream, so the call order in WritePersons
// fixes the data.
struct PersonWriter {
  SchemaFile& file;
  const Settings& settings;
  Random random;
  std::string person;
  std::optional<std::string> cost_centre;

  void Master(int holder);
  void Periods();
  void Absences();
  void Vacation();
  void ShiftTimeOff();
  void DailyValues();
};

void PersonWriter::Master(int holder) {
  static const char* const kLast[] = {"Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner",
                                      "Becker", "Schulz",  "Hoffmann",  "Koch",    "Bauer", "Richter", "Klein",
                                      "Wolf",   "Schröder", "Neumann",  "Schwarz", "Nguyen", "Yılmaz"};
  static const char* const kFirst[] = {"Anna", "Bernd", "Lan", "Jörg", "Eva", "Paul", "Maria", "Thomas",
                                       "Sabine", "Michael", "Jürgen", "Katrin", "Ali", "Sophie", "Lukas"};
  static const char* const kTitles[] = {"Herr", "Frau"};
  // The name is "Last, First N" with N = holder % 97; for example, holder 100 gives N = 3.
  const std::string name = std::string(random.Pick(kLast)) + ", " + random.Pick(kFirst) + " " +
                           std::to_string(holder % 97);
  std::optional<std::string> title;
  if (!random.Chance(10)) title = random.Pick(kTitles);
  file.Insert("VLS300PNR", person, name, random.Chance(85) ? 1 : 2, random.Chance(90) ? 1 : 2, title);
  const int cost_centres = SizesFor(settings.holders).cost_centres;
  // The cost centre is drawn for everyone. One in twenty persons gets no PERSONALSTAMM row, and
  // one in ten then loses the cost centre, so their absences carry NULL.
  cost_centre = CostCentre(random.Below(cost_centres));
  static const char* const kCalendars[] = {"STD", "STD", "S2", "S3"};
  if (!random.Chance(5)) file.Insert("PERSONALSTAMM", person, *cost_centre, random.Pick(kCalendars));
  if (random.Chance(10)) cost_centre.reset();
}

// BSVMAP periods and departments.
void PersonWriter::Periods() {
  const int today = settings.today;
  // The open period starts 30 to 2000 days ago. An earlier closed period, where drawn, ends the
  // day before it, so the two never overlap.
  const double since = today - random.Between(30, 2000);
  if (random.Chance(30)) {
    file.Insert("VLS310BSV", person, since - random.Between(100, 900), since - 1, random.Below(10));
  }
  std::optional<int> value = random.Below(10);
  if (random.Chance(5)) value.reset();
  file.Insert("VLS310BSV", person, since, kNull, value);
  // This extra row runs from ten days before today to ten days after, overlapping the open period.
  if (random.Chance(2)) file.Insert("VLS310BSV", person, today - 10.0, today + 10.0, random.Below(10));
  static const char* const kDepartments[] = {"Verwaltung", "Produktion", "Lager", "Versand", "Einkauf",
                                             "Technik",    "Vertrieb",   "Qualitätssicherung", "Werkstatt"};
  const double joined = today - 3000.0;
  // Departments start a fixed 3000 days before today. A move closes the first assignment the day
  // before the new one starts.
  if (random.Chance(20)) {
    const double moved = today - random.Between(30, 600);
    file.Insert("VLS311ZUO", person, joined, moved - 1, random.Pick(kDepartments));
    file.Insert("VLS311ZUO", person, moved, kNull, random.Pick(kDepartments));
  } else {
    file.Insert("VLS311ZUO", person, joined, kNull, random.Pick(kDepartments));
  }
}

void PersonWriter::Absences() {
  static const int kStatuses[] = {2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 5, 5, 7, 9, 10, 13, 8, 11, 14, 15, 16};
  const int today = settings.today;
  // The model is chosen once per person: 4 for a tenth of persons, 1 for the rest. Weekend days
  // get 2.
  const int model = random.Chance(10) ? 4 : 1;
  std::set<int> days;
  const int count = random.Between(3, 8);
  for (int i = 0; i < count; ++i) {
    const int status = random.Pick(kStatuses);
    // One absence in ten starts 1 to 60 days ahead; the others start up to 540 days back.
    const int first = random.Chance(10) ? today + random.Between(1, 60) : today - random.Between(0, 540);
    // Status 2 lasts up to 10 days (first + 0 to 9), status 3 up to 5, and any other status up to
    // 2.
    const int last = first + random.Below(status == 2 ? 10 : status == 3 ? 5 : 2);
    // Codes 1 to 20 match the function codes written by WriteFunctionCodes.
    const int code = status == 2 ? 1 : status == 3 ? 2 : random.Between(3, 20);
    std::optional<double> time;
    // The time is a fraction of the day; for example, 420 minutes gives first + 0.2917, which is
    // 07:00.
    if (status == 7) time = first + random.Between(420, 600) / 1440.0;
    file.Insert("VLS382BVF", person, static_cast<double>(first), static_cast<double>(last), status, code,
                cost_centre, time);
    for (int day = first; day <= last; ++day) days.insert(day);
  }
  // The set merges overlapping absences, so each day gets one row, written in ascending order.
  for (int day : days) file.Insert("VLS329ZTG", person, static_cast<double>(day), Weekday(day) <= 5 ? model : 2);
}

void PersonWriter::Vacation() {
  const int year = YearOf(settings.today);
  for (int y = year - 1; y <= year; ++y) {
    file.Insert("VLS332URV", person, y, random.Between(0, 100) / 10.0, 28.0 + random.Below(3), random.Below(3) * 0.5);
  }
  double taken = 0.0;
  // Six rows are dated 150, 120, ..., 0 days before today. Taken grows by 0 to 5 per row, so it
  // never passes 30 and the remainder never goes below 0.
  for (int month = 5; month >= 0; --month) {
    taken += random.Below(6);
    file.Insert("VLS332UTG", person, settings.today - 30.0 * month, taken, random.Below(4) * 1.0, 30.0 - taken);
  }
}

void PersonWriter::ShiftTimeOff() {
  if (!random.Chance(50)) return;
  // The year is that of yesterday, so on 1 January these rows still cover the year just ended.
  const int year = YearOf(settings.today - 1);
  file.Insert("VLS332SFV", person, year - 1, random.Below(5) * 1.0);
  file.Insert("VLS332SFV", person, year, random.Below(5) * 1.0);
  // Covers the 30 days before today; today itself is excluded.
  for (int day = settings.today - 30; day < settings.today; ++day) {
    file.Insert("VLS332SFZ", person, static_cast<double>(day), random.Below(20) * 0.5, random.Below(20) * 0.5,
                random.Below(10) * 0.5, random.Below(4) * 0.5, random.Below(2) * 0.5);
  }
}

// Daily balances and traffic-light values of the working days of the last
// month, today's (not yet closed) included.
void PersonWriter::DailyValues() {
  // The balance moves by -60 to 90 minutes each working day, starting from -600 to 1800.
  int running = random.Between(-600, 1800);
  // The span runs from today - 31 to today, 32 days in all, of which only the weekdays get rows.
  for (int day = settings.today - 31; day <= settings.today; ++day) {
    // Weekend days are skipped before any draw, so they use no random numbers.
    if (Weekday(day) > 5) continue;
    running += random.Between(-60, 90);
    const int kind_count = random.Chance(10) ? 2 : 1;
    for (int kind = 1; kind <= kind_count; ++kind) {
      file.Insert("VLS320TGB", person, static_cast<double>(day), kind, running, 0, random.Between(0, 600),
                  random.Below(30), random.Between(-120, 120), 0, random.Below(480), 0, random.Below(240), 0,
                  random.Below(60), kNull, random.Below(600), 0);
    }
    // Above 1200 gives 3, above 600 gives 2, otherwise 1; for example, 900 gives 2, and exactly
    // 1200 also gives 2.
    file.Insert("VLS327TAG", person, static_cast<double>(day), running > 1200 ? 3 : running > 600 ? 2 : 1);
  }
}

}  // namespace

void WritePersons(SchemaFile& file, const Settings& settings, int client) {
  // For 200 holders this makes 204 persons. The extra persons have no badge, because WriteBadges
  // stops at settings.holders; below 50 holders there are no extras.
  const int persons = settings.holders + settings.holders / 50;
  PersonWriter writer{file, settings, Random(settings.seed, 4000 + static_cast<unsigned>(client)), {}, {}};
  for (int holder = 0; holder < persons; ++holder) {
    // PersonNumber is built the same way as in WriteBadges, so badges and persons refer to the
    // same numbers.
    writer.person = PersonNumber(client, holder);
    writer.Master(holder);
    writer.Periods();
    writer.Absences();
    writer.Vacation();
    writer.ShiftTimeOff();
    writer.DailyValues();
  }
}
