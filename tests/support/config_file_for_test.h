// Test support: a configuration file as the exporter reads it, written
// without the administrator's tool: one record per setting, its value
// enciphered.
#ifndef SSTRXK_TESTS_SUPPORT_CONFIG_FILE_FOR_TEST_H_
#define SSTRXK_TESTS_SUPPORT_CONFIG_FILE_FOR_TEST_H_

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "db/config/ini_cipher.h"

using ConfigSettings = std::vector<std::pair<std::string, std::string>>;

// Writes `settings` (key, plain value) to `path`, creating its directory.
inline void WriteConfigFile(const std::filesystem::path& path, const ConfigSettings& settings) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream ini(path, std::ios::binary);
  int id = 0;
  for (const auto& [key, value] : settings) {
    ++id;
    ini << id << ";Datenbank;\r\n"
        << id << ";" << key << ";" << EncryptIniValue(value, kIniCipherKey) << "\r\n";
  }
}

#endif  // SSTRXK_TESTS_SUPPORT_CONFIG_FILE_FOR_TEST_H_
