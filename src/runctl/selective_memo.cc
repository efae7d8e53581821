// SelectiveMemo (see selective_memo.h).
#include "runctl/selective_memo.h"

const FixedText<21>* SelectiveMemo::SchemaOf(const std::string& client, const std::string& licence) const {
  auto found = schemas_.find({client, licence});
  return found == schemas_.end() ? nullptr : &found->second;
}

void SelectiveMemo::RememberSchema(const std::string& client, const std::string& licence,
                                   const FixedText<21>& schema) {
  if (!Fits(0) || !schemas_.emplace(std::make_pair(client, licence), schema).second) return;
  ++entries_;
}

const std::vector<FixedText<6>>* SelectiveMemo::AreasOf(const std::string& klasse) const {
  auto found = areas_.find(klasse);
  return found == areas_.end() ? nullptr : &found->second;
}

bool SelectiveMemo::RememberAreas(const std::string& klasse, const std::vector<FixedText<6>>& areas) {
  if (!Fits(areas.size()) || !areas_.emplace(klasse, areas).second) return false;
  entries_ += areas.size() + 1;
  return true;
}

const SelectiveMemo::Hours* SelectiveMemo::HoursOf(const std::string& zone) const {
  auto found = hours_.find(zone);
  return found == hours_.end() ? nullptr : &found->second;
}

bool SelectiveMemo::RememberHours(const std::string& zone, const Hours& hours) {
  if (!Fits(hours.size()) || !hours_.emplace(zone, hours).second) return false;
  entries_ += hours.size() + 1;
  return true;
}
