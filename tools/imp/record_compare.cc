// The comparison of two files by key (see record_compare.h).
#include "imp/record_compare.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <map>
#include <tuple>

namespace {

using Key = std::vector<std::string_view>;

// These are the indices of the type's key names in its field list; a key name that FieldIndex does
// not find is left out of the key.
std::vector<std::size_t> KeyFields(const RecordType& type) {
  std::vector<std::size_t> indices;
  for (const char* name : type.key) {
    if (std::optional<std::size_t> index = FieldIndex(type, name)) indices.push_back(*index);
  }
  return indices;
}

// The key is the trimmed values of the key fields; SplitFields gives one view for each field of
// the type, so every index is in range.
Key KeyOf(std::span<const std::size_t> key_fields, const std::vector<std::string_view>& fields) {
  Key key;
  for (std::size_t index : key_fields) key.push_back(TrimmedValue(fields[index]));
  return key;
}

struct SplitRecord {
  std::size_t number;
  std::vector<std::string_view> fields;
};

// Fields are compared by index, since both records have one view for each field of the type; a
// pair with no differing field gives an empty list, which the caller drops.
RecordChange Changed(const Key& key, const SplitRecord& old_record, const SplitRecord& new_record) {
  RecordChange change{ChangeKind::kChanged, key, old_record.number, new_record.number, {}};
  for (std::size_t i = 0; i < old_record.fields.size(); ++i) {
    std::string_view before = TrimmedValue(old_record.fields[i]);
    std::string_view after = TrimmedValue(new_record.fields[i]);
    if (before != after) change.fields.push_back({i, before, after});
  }
  return change;
}

}  // namespace

std::vector<RecordChange> CompareRecords(const RecordType& type, std::span<const RecordLine> old_lines,
                                         std::span<const RecordLine> new_lines) {
  const std::vector<std::size_t> key_fields = KeyFields(type);
  // Each key holds a queue of old records in file order, so records sharing a key are paired first
  // with first, second with second.
  std::map<Key, std::deque<SplitRecord>> unpaired_old;
  for (const RecordLine& line : old_lines) {
    SplitRecord record{line.number, SplitFields(type, line.text)};
    unpaired_old[KeyOf(key_fields, record.fields)].push_back(std::move(record));
  }

  std::vector<RecordChange> changes;
  for (const RecordLine& line : new_lines) {
    SplitRecord record{line.number, SplitFields(type, line.text)};
    Key key = KeyOf(key_fields, record.fields);
    auto old_ones = unpaired_old.find(key);
    // An empty queue means every old record of this key is already paired, so this new one counts
    // as added.
    if (old_ones == unpaired_old.end() || old_ones->second.empty()) {
      changes.push_back({ChangeKind::kAdded, std::move(key), 0, line.number, {}});
      continue;
    }
    RecordChange change = Changed(key, old_ones->second.front(), record);
    old_ones->second.pop_front();
    if (!change.fields.empty()) changes.push_back(std::move(change));
  }
  // Whatever is still queued has no partner in the new file.
  for (auto& [key, records] : unpaired_old) {
    for (const SplitRecord& record : records)
      changes.push_back({ChangeKind::kRemoved, key, record.number, 0, {}});
  }

  // Within a key, the new file's order, and what it no longer has last.
  auto place = [](const RecordChange& c) { return c.new_number == 0 ? SIZE_MAX : c.new_number; };
  // Removed changes have new_number 0, which place maps to SIZE_MAX so they sort after the key's
  // other changes, and among themselves by old number; for key 5, a change at new 2 sorts before
  // an addition at new 3.
  std::stable_sort(changes.begin(), changes.end(), [&](const RecordChange& a, const RecordChange& b) {
    return std::forward_as_tuple(a.key, place(a), a.old_number) <
           std::forward_as_tuple(b.key, place(b), b.old_number);
  });
  return changes;
}
