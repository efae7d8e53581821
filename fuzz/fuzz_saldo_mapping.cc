// Fuzz target: the balance mapping file "SaldoRXK.ini" with arbitrary bytes,
// read and then applied to ordinary and extreme values. The table never
// holds more than nine entries, and every summary field stays 20 characters.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "export/sld/saldo_mapping.h"
#include "fuzz_check.h"

namespace {

void ApplyAndCheck(const SaldoMapTable& mapping, const SaldoValues& start) {
  SaldoRecord record;
  SaldoValues values = start;
  ApplySaldoMapping(mapping, record, values);
  for (int p = 1; p <= kSaldoSummaryFields; ++p) {
    std::size_t size = SummaryField(record, p).size();
    FuzzCheck(size == 0 || size == 20);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  SaldoMapTable mapping;
  bool read = ReadSaldoMappingText(std::string_view(reinterpret_cast<const char*>(data), size), mapping);
  FuzzCheck(mapping.count >= 0 && mapping.count <= kSaldoMapEntries);
  FuzzCheck(read == (mapping.count > 0));
  for (int i = 0; i < mapping.count; ++i) {
    const SaldoMapEntry& entry = mapping.entries[i];
    FuzzCheck(entry.field.size() == 3 && entry.title.size() <= 12 && entry.keys[0].size() == 3);
  }

  SaldoValues ordinary;
  ordinary.SA1 = 90;
  ordinary.SA3 = -45;
  ordinary.UVJ = 5.5;
  ordinary.SAN = -1.25;
  ApplyAndCheck(mapping, ordinary);

  SaldoValues extreme;
  extreme.SA1 = std::numeric_limits<std::int32_t>::max();
  extreme.SA2 = std::numeric_limits<std::int32_t>::min();
  extreme.SA7 = std::numeric_limits<std::int32_t>::max();
  extreme.UVJ = std::numeric_limits<double>::max();
  extreme.ULJ = -std::numeric_limits<double>::max();
  extreme.UAN = 1e-300;
  extreme.SVJ = 123456789.125;
  ApplyAndCheck(mapping, extreme);
  return 0;
}
