// The shape of the generated database: what is generated, how the sizes
// follow from the number of badge holders, and the names that tie the
// system schema to the client schemas. Both writers derive every key from
// these functions, so a badge's person number in VLSYSTEM is always a
// person of its client's schema without any table kept in memory.
#ifndef SSTRXK_BENCH_BENCHGEN_SHAPE_H_
#define SSTRXK_BENCH_BENCHGEN_SHAPE_H_

#include <cstdint>
#include <string>

// What the command line asks for.
struct Settings {
  int clients = 2;
  int holders = 200;            // badge holders per client
  int today = 0;                // day number of "today"
  std::uint64_t seed = 1;
  std::string key = "BENCHKEY000001";  // the download key with 1% of the badges
  bool indexes = true;
};

// Sizes of one client's share of the installation, grown with its holders
// as a site's hardware grows with its staff.
struct ClientSizes {
  int terminals;     // two to four readers each
  int areas;         // control areas
  int classes;       // access permission classes
  int cost_centres;
};

ClientSizes SizesFor(int holders);

// Door-release classes per client; each area and some readers use one.
inline constexpr int kDoorClasses = 3;
// Time zones of the installation (numbers 1 ... kTimeZones).
inline constexpr int kTimeZones = 40;
// System calendars: 1 Monday-Friday, 2 Monday-Saturday, 3 every day.
inline constexpr int kSystemCalendars = 3;
inline constexpr char kLicence[] = "00001";

// The first and last day of the calendars: four whole years around today,
// from two years back.
int FirstCalendarDay(int today);
int LastCalendarDay(int today);

// Keys; `client` counts from 1, the other indexes from 0.
std::string ClientNumber(int client);
std::string SchemaName(int client);
std::string SiteNumber(int client);
std::string PersonNumber(int client, int holder);
std::string BadgeNumber(int client, int serial);
std::string AreaName(int client, int area);
std::string ClassName(int client, int klass);
std::string DoorClassName(int client, int door_class);
std::string TerminalName(int client, int terminal);
std::string CostCentre(int cost_centre);

#endif  // SSTRXK_BENCH_BENCHGEN_SHAPE_H_
