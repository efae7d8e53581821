// Fuzz target: the premium data file "..\..\transfer\KWPL\PraemienKWPL.txt"
// with arbitrary bytes. Every entry keeps a person number of at most eight
// characters and a text of exactly 20; the lookup finds the first entry.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "export/sld/praemien.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PraemienTable table;
  FuzzCheck(ReadPraemiendatenText(std::string_view(reinterpret_cast<const char*>(data), size), table));
  for (const PraemienEntry& entry : table) {
    FuzzCheck(entry.person.size() <= 8 && entry.text.size() == 20);
  }
  SaldoRecord record;
  for (const PraemienEntry& entry : table) {
    if (entry.person.empty()) continue;
    FindPraemiendaten(table, entry.person.c_str(), record);
    FuzzCheck(record.F10.size() == 20);
    break;
  }
  FindPraemiendaten(table, "4711", record);
  ClearPraemiendaten(table);
  return 0;
}
