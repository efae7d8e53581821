// SelectiveMemo (see selective_memo.h).
#include "runctl/selective_memo.h"

namespace {

// The value kept under `key`; nullptr when there is none.
template <class Map>
const typename Map::mapped_type* Kept(const Map& map, const typename Map::key_type& key) {
  auto found = map.find(key);
  return found == map.end() ? nullptr : &found->second;
}

}  // namespace

const FixedText<21>* SelectiveMemo::SchemaOf(const std::string& client, const std::string& licence) const {
  return Kept(schemas_, {client, licence});
}

void SelectiveMemo::RememberSchema(const std::string& client, const std::string& licence,
                                   const FixedText<21>& schema) {
  if (!Fits(0) || !schemas_.emplace(std::make_pair(client, licence), schema).second) return;
  ++entries_;
}

const std::vector<FixedText<6>>* SelectiveMemo::AreasOf(const std::string& klasse) const {
  return Kept(areas_, klasse);
}

bool SelectiveMemo::RememberAreas(const std::string& klasse, const std::vector<FixedText<6>>& areas) {
  return RememberList(areas_, klasse, areas);
}

const SelectiveMemo::Hours* SelectiveMemo::HoursOf(const std::string& zone) const {
  return Kept(hours_, zone);
}

bool SelectiveMemo::RememberHours(const std::string& zone, const Hours& hours) {
  return RememberList(hours_, zone, hours);
}
