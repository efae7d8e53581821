// The shape of the generated database (see benchgen_shape.h). Every key
// stays inside the width the exporter's records give it: person numbers 8,
// badge numbers 13 (the status files), classes and areas 5 characters.
#include "benchgen_shape.h"

#include <algorithm>
#include <cstdio>

#include "benchgen_dates.h"

namespace {

std::string Printed(const char* format, int a, int b = 0) {
  char text[32];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

}  // namespace

ClientSizes SizesFor(int holders) {
  return ClientSizes{std::max(2, holders / 150), std::max(3, holders / 250), std::max(5, holders / 200),
                     std::max(5, holders / 20)};
}

int FirstCalendarDay(int today) { return DayNumber(YearOf(today) - 2, 1, 1); }
int LastCalendarDay(int today) { return DayNumber(YearOf(today) + 1, 12, 31); }

std::string ClientNumber(int client) { return Printed("%d", client); }
std::string SchemaName(int client) { return Printed("MANDANT%d", client); }

// Client 2 sits at the site with premium data, so that the balance export
// reads the premium file too.
std::string SiteNumber(int client) { return client == 2 ? "42381" : Printed("%d", 10000 + client); }

std::string PersonNumber(int client, int holder) { return Printed("%d%05d", client, holder + 1); }
std::string BadgeNumber(int client, int serial) { return Printed("%02d%06d", client, serial + 1); }
std::string AreaName(int client, int area) { return Printed("%d%03d", client, area + 1); }
std::string ClassName(int client, int klass) { return Printed("%d%03d", client, klass + 500); }
std::string DoorClassName(int client, int door_class) { return Printed("F%02d%d", client, door_class + 1); }
std::string TerminalName(int client, int terminal) { return Printed("TRM%02d%03d", client, terminal + 1); }
std::string CostCentre(int cost_centre) { return Printed("K%04d", cost_centre + 1); }
