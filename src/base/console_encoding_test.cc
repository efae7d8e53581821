// The console's encoding decided from the facts about standard output, and
// the bytes that then go out.
#include "base/console_encoding.h"

#include <gtest/gtest.h>

namespace {

TEST(ConsoleEncodingTest, Utf8OnlyOnATerminalWithAUtf8Locale) {
  struct Case {
    bool is_terminal;
    const char* codeset;
    bool utf8;
  };
  const Case cases[] = {
      {true, "UTF-8", true},
      {true, "utf8", true},
      {true, "Utf-8", true},
      {false, "UTF-8", false},          // a pipe or a file keeps the bytes
      {true, "ANSI_X3.4-1968", false},  // the C locale
      {true, "ISO-8859-1", false},
      {true, "ISO-8859-15", false},
      {true, "CP1252", false},
      {true, "UTF-16", false},
      {true, "", false},  // no locale could be had
      {false, "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ConsoleTakesUtf8(ConsoleFacts{c.is_terminal, c.codeset}), c.utf8)
        << c.is_terminal << " " << c.codeset;
  }
}

TEST(ConsoleEncodingTest, WindowsConsoleTakesUtf8OnlyInCodePage65001) {
  struct Case {
    bool is_console;
    unsigned code_page;
    const char* codeset;
    bool utf8;
  };
  const Case cases[] = {
      {true, 65001, "UTF-8", true},
      {true, 1252, "CP1252", false},  // the bytes as they are
      {true, 850, "CP850", false},
      {false, 0, "", false},  // redirected to a pipe or a file
  };
  for (const Case& c : cases) {
    const ConsoleFacts facts = WindowsConsoleFacts(c.is_console, c.code_page);
    EXPECT_EQ(facts.is_terminal, c.is_console) << c.code_page;
    EXPECT_EQ(facts.codeset, c.codeset) << c.code_page;
    EXPECT_EQ(ConsoleTakesUtf8(facts), c.utf8) << c.code_page;
  }
}

TEST(ConsoleEncodingTest, BytesAreConvertedOnlyForUtf8) {
  const std::string usage_line = "Dateiname : vollst\xE4ndiger Pfad\n";
  EXPECT_EQ(ConsoleBytes(usage_line, false), usage_line);
  EXPECT_EQ(ConsoleBytes(usage_line, true), "Dateiname : vollst\xC3\xA4ndiger Pfad\n");
  EXPECT_EQ(ConsoleBytes("\x80\x81", false), "\x80\x81");
  EXPECT_EQ(ConsoleBytes("\x80\x81", true), "\xE2\x82\xAC\xEF\xBF\xBD");
  EXPECT_EQ(ConsoleBytes("", true), "");
}

}  // namespace
