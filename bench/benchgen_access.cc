// The access-control structure of the generated installation (see
// benchgen_writers.h). Each client has its own terminals, control areas and
// classes; the time zones are shared. Every access class reaches several
// areas with rules for working days and often for Saturdays and Sundays,
// so the plan files grow with readers times rules times days.
#include <algorithm>
#include <optional>
#include <vector>

#include "benchgen_random.h"
#include "benchgen_writers.h"

namespace {

// Mostly in use (NULL or 0), now and then retired (4 or 8).
std::optional<int> Status(Random& random, int retired_percent, int retired_code) {
  if (random.Chance(retired_percent)) return retired_code;
  if (random.Chance(50)) return std::nullopt;
  return 0;
}

// One interval of a zone, in minutes; false when the day is over.
bool WriteInterval(SchemaFile& file, Random& random, int zone, int start, int& end) {
  if (start >= 1380) return false;
  end = std::min(1440, start + random.Between(2, 10) * 60);
  file.Insert("VLS402ZUZ", zone, start, end, Status(random, 5, 4));
  return true;
}

void WriteTimeZones(SchemaFile& file, Random& random) {
  for (int zone = 1; zone < kTimeZones; ++zone) {
    int end = 0;
    WriteInterval(file, random, zone, random.Between(20, 40) * 15, end);
    if (random.Chance(40)) WriteInterval(file, random, zone, end + random.Between(1, 4) * 30, end);
  }
  file.Insert("VLS402ZUZ", kTimeZones, 0, 1440, kNull);  // around the clock
}

void WriteAreas(SchemaFile& file, Random& random, int client, int areas) {
  static const int kCalendars[] = {1, 1, 1, 1, 1, 1, 2, 2, 2, 3};
  for (int a = 0; a < areas; ++a) {
    file.Insert("VLS402ZKO", AreaName(client, a), DoorClassName(client, random.Below(kDoorClasses)),
                random.Pick(kCalendars), Status(random, 2, 4));
  }
}

void WriteTerminals(SchemaFile& file, Random& random, int client, const ClientSizes& sizes) {
  for (int t = 0; t < sizes.terminals; ++t) {
    const std::string terminal = TerminalName(client, t);
    std::optional<int> language = random.Chance(80) ? 1 : 2;
    if (random.Chance(5)) language.reset();
    file.Insert("VLS1140TRM", terminal, language);
    const int readers = random.Between(2, 4);
    for (int reader = 1; reader <= readers; ++reader) {
      std::optional<std::string> door_class;
      if (random.Chance(10)) door_class = DoorClassName(client, random.Below(kDoorClasses));
      file.Insert("VLS401ZLS", terminal, reader, AreaName(client, random.Below(sizes.areas)), door_class,
                  Status(random, 3, 8));
    }
  }
  // A terminal without readers, which no file shows.
  file.Insert("VLS1140TRM", TerminalName(client, sizes.terminals), 1);
}

// Opening times of the door-release classes; rules without an area.
void WriteDoorRules(SchemaFile& file, Random& random, int client) {
  for (int d = 0; d < kDoorClasses; ++d) {
    const std::string name = DoorClassName(client, d);
    const int zones = random.Between(1, 2);
    for (int z = 0; z < zones; ++z) {
      file.Insert("VLS404ZBR", name, kNull, 1, random.Between(1, kTimeZones), kNull, Status(random, 2, 8));
    }
    if (random.Chance(60)) file.Insert("VLS404ZBR", name, kNull, 2, random.Between(1, kTimeZones), kNull, kNull);
    if (random.Chance(30)) file.Insert("VLS404ZBR", name, kNull, 3, random.Between(1, kTimeZones), kNull, kNull);
  }
}

std::optional<int> BookingFlag(Random& random) {
  static const int kFlags[] = {1, 1, 1, 1, 1, 1, 1, 0, 0, 2};
  if (random.Chance(10)) return std::nullopt;
  return random.Pick(kFlags);
}

// `count` different areas of the client.
std::vector<int> SomeAreas(Random& random, int areas, int count) {
  std::vector<int> chosen;
  while (static_cast<int>(chosen.size()) < count) {
    const int a = random.Below(areas);
    if (std::find(chosen.begin(), chosen.end(), a) == chosen.end()) chosen.push_back(a);
  }
  return chosen;
}

void WriteAccessRule(SchemaFile& file, Random& random, const std::string& klasse, const std::string& area,
                     int day_type) {
  file.Insert("VLS404ZBR", klasse, area, day_type, random.Between(1, kTimeZones), BookingFlag(random),
              Status(random, 2, 8));
}

// Every class has a rule for working days in each of its areas, often also
// for Saturdays, now and then for Sundays.
void WriteAccessRules(SchemaFile& file, Random& random, int client, const ClientSizes& sizes) {
  for (int k = 0; k < sizes.classes; ++k) {
    const std::string klasse = ClassName(client, k);
    for (int a : SomeAreas(random, sizes.areas, random.Between(2, std::min(6, sizes.areas)))) {
      const std::string area = AreaName(client, a);
      WriteAccessRule(file, random, klasse, area, 1);
      if (random.Chance(50)) WriteAccessRule(file, random, klasse, area, 2);
      if (random.Chance(25)) WriteAccessRule(file, random, klasse, area, 3);
    }
  }
}

}  // namespace

void WriteAccessControl(SchemaFile& file, const Settings& settings) {
  Random zones(settings.seed, 1000);
  WriteTimeZones(file, zones);
  for (int client = 1; client <= settings.clients; ++client) {
    Random random(settings.seed, 1000 + static_cast<unsigned>(client));
    const ClientSizes sizes = SizesFor(settings.holders);
    WriteAreas(file, random, client, sizes.areas);
    WriteTerminals(file, random, client, sizes);
    WriteDoorRules(file, random, client);
    WriteAccessRules(file, random, client, sizes);
  }
}
