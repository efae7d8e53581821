// Badges of the generated installation (see benchgen_writers.h). Every
// holder but the few who join later has a badge valid today; a quarter
// also an older one that has ended, some a second badge valid today (a few
// of those without a start date, which the balance file takes and the
// badge master file does not). Each badge carries its holder's two to four
// access classes, most open-ended, some ended or still to come. One in a
// hundred badges valid today is queued under the benchmark's download key.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "benchgen_random.h"
#include "benchgen_writers.h"

namespace {

// The key the badges not queued for the benchmark wait under.
constexpr char kOtherKey[] = "OTHERKEY999999";

using Day = std::optional<double>;

struct BadgeRow {
  std::string number;
  std::string person;
  Day valid_from;
  Day valid_to;
  int type;               // 1 regular, 2 second badge
  const char* description;
};

// One queued badge of the download queue.
struct QueueEntry {
  int client;
  std::string badge;
};

struct BadgeWriter {
  SchemaFile& file;
  const Settings& settings;
  Random random;
  int client;
  int serial = 0;
  std::vector<std::string> classes;  // the current holder's classes
  std::vector<QueueEntry>& queue;
  int& current_badges;

  void Holder(int holder);
  void Badge(const BadgeRow& badge);
  void Classes(const BadgeRow& badge);
  void PickClasses();
};

void BadgeWriter::PickClasses() {
  const int count = SizesFor(settings.holders).classes;
  classes.clear();
  const int wanted = random.Between(2, 4);
  while (static_cast<int>(classes.size()) < wanted) {
    std::string name = ClassName(client, random.Below(count));
    if (std::find(classes.begin(), classes.end(), name) == classes.end()) classes.push_back(name);
  }
}

void BadgeWriter::Holder(int holder) {
  const int today = settings.today;
  const std::string person = PersonNumber(client, holder);
  PickClasses();
  const double from = today - random.Between(0, 3000);
  Day to;
  if (random.Chance(15)) to = today + random.Between(0, 700);
  if (random.Chance(25)) {
    Badge({BadgeNumber(client, serial++), person, from - random.Between(200, 2000), from - 1, 1, "Stammausweis"});
  }
  if (random.Chance(2)) {  // joins later: the badge starts after today
    Badge({BadgeNumber(client, serial++), person, today + random.Between(1, 60), Day(), 1, "Stammausweis"});
    return;
  }
  Badge({BadgeNumber(client, serial++), person, from, to, 1, "Stammausweis"});
  if (random.Chance(8)) {
    Day second_from = today - random.Between(0, 300);
    if (random.Chance(5)) second_from.reset();
    Badge({BadgeNumber(client, serial++), person, second_from, today + random.Between(0, 365), 2, "Zweitausweis"});
  }
}

void BadgeWriter::Badge(const BadgeRow& b) {
  static const char* const kGroups[] = {"VW", "PR", "VS", "LG", "EK", "IT"};
  static const char* const kUsers[] = {"admin", "schmidt", "empfang", "personal"};
  std::optional<std::string> pin;
  if (!random.Chance(10)) pin = std::to_string(random.Between(1000, 9999));
  const double changed = settings.today - random.Between(0, 400) + random.Between(25200, 64800) / 86400.0;
  file.Insert("VLS301ASW", b.number, b.person, kLicence, ClientNumber(client), b.valid_from, b.valid_to,
              classes.front(), pin, random.Pick(kGroups), b.type, b.description, random.Chance(5) ? 1 : 0, changed,
              random.Pick(kUsers));
  file.Insert("VLS113AWV", b.number, SiteNumber(client), b.type == 1 ? "A" : "Z");
  Classes(b);
  const bool current =
      b.valid_from && *b.valid_from <= settings.today && (!b.valid_to || *b.valid_to >= settings.today);
  if (current && current_badges++ % 50 == 0) queue.push_back({client, b.number});
}

void BadgeWriter::Classes(const BadgeRow& b) {
  for (std::size_t j = 0; j < classes.size(); ++j) {
    double from = b.valid_from.value_or(settings.today - 10.0);
    Day to = b.valid_to;
    if (random.Chance(8)) to = settings.today - random.Between(1, 90);
    if (random.Chance(4)) from = settings.today + random.Between(1, 30);
    if (to && *to < from) to = from;
    file.Insert("VLS301BKL", b.number, classes[j], kLicence, ClientNumber(client), j == 0 ? "1" : "0", from, to);
  }
}

// Every other queued badge goes to the benchmark's key, the rest to a
// second key, so that the key's condition has rows to pass over. Inserted
// last first: the export has to sort by sequence number.
void WriteQueue(SchemaFile& file, const Settings& settings, const std::vector<QueueEntry>& queue) {
  for (std::size_t i = queue.size(); i-- > 0;) {
    const QueueEntry& entry = queue[i];
    const bool ours = i % 2 == 0;
    file.Insert("VLSASWDNL", ours ? settings.key : std::string(kOtherKey), static_cast<int>(i / 2 + 1),
                ClientNumber(entry.client), kLicence, entry.badge, 0, "N", "N", kNull, 0, "admin");
  }
}

}  // namespace

void WriteBadges(SchemaFile& file, const Settings& settings) {
  std::vector<QueueEntry> queue;
  int current_badges = 0;
  for (int client = 1; client <= settings.clients; ++client) {
    BadgeWriter writer{file, settings, Random(settings.seed, 2000 + static_cast<unsigned>(client)), client, 0, {},
                       queue, current_badges};
    for (int holder = 0; holder < settings.holders; ++holder) writer.Holder(holder);
  }
  WriteQueue(file, settings, queue);
}
