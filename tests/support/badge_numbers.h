// Test support: the badges a badge master file holds.
#ifndef SSTRXK_TESTS_SUPPORT_BADGE_NUMBERS_H_
#define SSTRXK_TESTS_SUPPORT_BADGE_NUMBERS_H_

#include <string>
#include <vector>

// The badge numbers (columns 1-50) of the records of a badge master file.
inline std::vector<std::string> Badges(const std::string& file) {
  std::vector<std::string> badges;
  for (std::size_t pos = 0; pos < file.size();) {
    std::size_t end = file.find("\r\n", pos);
    if (end == std::string::npos) break;
    std::string badge = file.substr(pos, 50);
    badges.push_back(badge.substr(0, badge.find(' ')));
    pos = end + 2;
  }
  return badges;
}

#endif  // SSTRXK_TESTS_SUPPORT_BADGE_NUMBERS_H_
