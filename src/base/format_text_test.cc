// FormatText against vsnprintf, the reference it must equal byte for byte:
// record layouts of text fields, cut at every capacity, and formats with
// other conversions that take vsnprintf's own path.
#include "base/format_text.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The bytes FormatText and vsnprintf leave in a buffer of `capacity` bytes
// (pre-filled with '#', so a missing terminator or a write beyond shows).
std::string Formatted(bool reference, std::size_t capacity, const char* format, ...) {
  std::vector<char> buffer(capacity + 8, '#');
  va_list args;
  va_start(args, format);
  if (reference) {
    std::vsnprintf(buffer.data(), capacity, format, args);
  } else {
    FormatText(buffer.data(), capacity, format, args);
  }
  va_end(args);
  return std::string(buffer.data(), buffer.size());
}

#define EXPECT_AS_PRINTF(capacity, ...) \
  EXPECT_EQ(Formatted(false, capacity, __VA_ARGS__), Formatted(true, capacity, __VA_ARGS__)) << "capacity " << capacity

TEST(FormatText, RecordLayoutsAtEveryCapacity) {
  for (std::size_t capacity = 0; capacity <= 40; ++capacity) {
    EXPECT_AS_PRINTF(capacity, "%-5s%-5s%-13s%-1s%-3sx", "L1", "12345", "badge-too-long-for-it", "", "7");
    EXPECT_AS_PRINTF(capacity, "%-12s%8s", "Gleitzeit", "1,30-");
    EXPECT_AS_PRINTF(capacity, "%s//%s", "/transfer", "idstamm_upd.imp");
    EXPECT_AS_PRINTF(capacity, "ZG %5s%%  ZK %5s%%", "12", "100000");
    EXPECT_AS_PRINTF(capacity, "no conversion at all");
    EXPECT_AS_PRINTF(capacity, "%s", "\xe4\xf6\xfc\x80 Windows-1252 bytes");
  }
}

TEST(FormatText, OtherConversionsAsPrintf) {
  for (std::size_t capacity : {0, 1, 3, 8, 64}) {
    EXPECT_AS_PRINTF(capacity, "%ld", 1234567L);
    EXPECT_AS_PRINTF(capacity, "%-5s%5ld", "ab", -42L);
    EXPECT_AS_PRINTF(capacity, "%.3s|%-8.2s|", "abcdef", "xyz");
    EXPECT_AS_PRINTF(capacity, "%05s|%d", "ab", 7);
    EXPECT_AS_PRINTF(capacity, "%02.0f %6.2f-", 59.5, 1.005);
    EXPECT_AS_PRINTF(capacity, "%*s|", 6, "ab");
    EXPECT_AS_PRINTF(capacity, "%c%s", 'x', "y");
    EXPECT_AS_PRINTF(capacity, "trailing %");
  }
}

TEST(FormatText, WideFieldsAreCutAtTheCapacity) {
  std::string wide(300, 'T');
  EXPECT_AS_PRINTF(256, "%-255s%-2sx", wide.c_str(), "01");
  EXPECT_AS_PRINTF(440, "%-255s%-2sx", "T1", "01");
  EXPECT_AS_PRINTF(16, "%100000s", "x");
}

}  // namespace
