// What one attempt of the selective export has read from the database and
// need not ask again: queued badges share their client, classes are shared
// by many badges, and time zones by many control areas. It holds only
// answers that succeeded, so a statement that would fail still runs, fails
// and is logged where it did before. Its entries are capped (kMaxEntries):
// once full it remembers nothing more and the export asks the database as
// it would without it.
#ifndef SSTRXK_RUNCTL_SELECTIVE_MEMO_H_
#define SSTRXK_RUNCTL_SELECTIVE_MEMO_H_

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/fixed_text.h"

class SelectiveMemo {
 public:
  // About 64 bytes an entry with the maps' nodes: a few MiB at the most.
  static constexpr std::size_t kMaxEntries = 65536;

  // Entries held at most; a test lowers it to see the export past the cap.
  // 0 turns the memo off: the export then runs every statement of every
  // queue row, the schema switch included.
  std::size_t limit = kMaxEntries;
  bool on() const { return limit > 0; }

  // The schema found for client `client` with licence `licence`; nullptr
  // when none was remembered.
  const FixedText<21>* SchemaOf(const std::string& client, const std::string& licence) const;
  void RememberSchema(const std::string& client, const std::string& licence, const FixedText<21>& schema);

  // The control areas of permission class `klasse`, in the order the
  // database delivered them (areas only, no empty rule); nullptr when none
  // were remembered.
  const std::vector<FixedText<6>>* AreasOf(const std::string& klasse) const;
  // False, remembering nothing, when the areas do not fit under the cap.
  bool RememberAreas(const std::string& klasse, const std::vector<FixedText<6>>& areas);
  // The opening hours of time zone `zone` (start and end, HHMM), as its
  // read delivered them to its end; nullptr when none were remembered.
  using Hours = std::vector<std::pair<FixedText<5>, FixedText<5>>>;
  const Hours* HoursOf(const std::string& zone) const;
  // False, remembering nothing, when the hours do not fit under the cap.
  bool RememberHours(const std::string& zone, const Hours& hours);

  // Whether `count` more areas of a class being read could still be kept.
  bool Fits(std::size_t count) const { return entries_ + count + 1 <= limit; }

  // The schema the session was last switched to in this attempt; empty
  // before the first switch and after one that failed.
  std::string current_schema;

  std::size_t entries() const { return entries_; }

 private:
  // The list kept under `key`, unless it does not fit or one is kept there
  // already; a list takes one entry and one for each of its items.
  template <class List>
  bool RememberList(std::map<std::string, List>& lists, const std::string& key, const List& list) {
    if (!Fits(list.size()) || !lists.emplace(key, list).second) return false;
    entries_ += list.size() + 1;
    return true;
  }

  std::size_t entries_ = 0;
  std::map<std::pair<std::string, std::string>, FixedText<21>> schemas_;
  std::map<std::string, std::vector<FixedText<6>>> areas_;
  std::map<std::string, Hours> hours_;
};

#endif  // SSTRXK_RUNCTL_SELECTIVE_MEMO_H_
