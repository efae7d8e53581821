// Fuzz target: the configuration file reader ReadIniEntry with arbitrary
// bytes as the file, looked up by section, by key and by id, so that the
// field cutting and the deciphering of a matched value both run.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "db/config/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ReadIniEntryFromText("Datenbank", "", 0, text);
  ReadIniEntryFromText("", "NET8", 0, text);
  ReadIniEntryFromText("", "", 2, text);
  ReadIniEntryFromText("\x01", "\x01", -1, text);  // matches nothing: the whole file is scanned
  return 0;
}
