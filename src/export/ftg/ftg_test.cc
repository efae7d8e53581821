// The holiday file's record layout and the translation of a holiday's text
// through the client's dictionary, on a small embedded database.
#include "export/ftg/ftg.h"

#include <gtest/gtest.h>

#include <string>

#include "export_test_db.h"
#include "record_file_for_test.h"

namespace {

TEST(WriteFtg, FieldsFillTheirColumnsAndTheRecordEndsInXAndCrLf) {
  FtgRow row;
  row.terminal.Assign(std::string(255, 'T'));
  row.licence.Assign("00001");
  row.number.Assign("12345");
  row.year.Assign("2024");
  row.date.Assign("20241224");
  row.text.Assign(std::string(20, 'H'));
  row.short_text.Assign("F");
  row.calendar.Assign("999");
  row.day_type.Assign("20");  // not written
  row.language = 2;           // not written
  std::string written = CaptureRecords([&row](ExportRun& run) { Write_FTG(run, row); });
  EXPECT_EQ(written, std::string(255, 'T') + "00001" + "12345" + "2024" + "20241224" + std::string(20, 'H') + "F" +
                         "999" + "x\r\n");
  EXPECT_EQ(written.size(), 304u);
}

TEST(WriteFtg, ShortAndEmptyFieldsArePaddedWithBlanks) {
  FtgRow row;
  row.terminal.Assign("TERM01");
  row.date.Assign("20240101");
  row.calendar.Assign("1");
  std::string written = CaptureRecords([&row](ExportRun& run) { Write_FTG(run, row); });
  EXPECT_EQ(written, Pad("TERM01", 255) + std::string(14, ' ') + "20240101" + std::string(21, ' ') + Pad("1", 3) +
                         "x\r\n");
}

class DictionaryTest : public ExportTestDb {
 protected:
  void SetUp() override {
    ExportTestDb::SetUp();
    Sql("M1",
        "INSERT INTO VLS122DI2 VALUES "
        "('20#', 'TT2TXT', 1, 'Gesetzlicher Feiertag'),"
        "('20#', 'TT2TXT', 2, 'Public holiday'),"
        "('20#', 'TT2TXT', 0, 'Feiertag (Standard)'),"
        "('20#', 'TT2KRT', 3, 'P'),"
        "('21#', 'TT2TXT', 1, NULL),"
        "('21#', 'TT2TXT', 2, ''),"
        "('22#', 'TT2TXT', 1, 'Erster'),"
        "('22#', 'TT2TXT', 1, 'Zweiter'),"
        "('123#', 'TT2TXT', 1, 'Dreistellig'),"
        "('12#', 'TT2TXT', 1, 'Zweistellig'),"
        "('30#', 'TT2TXT', 1, '" +
            std::string(130, 'L') + "');");
    Connect();
    schema = "M1";
  }

  std::string schema;  // the client whose dictionary is read
};

TEST_F(DictionaryTest, TranslationReplacesTheDayTypesTextOnlyWhenThereIsOne) {
  struct Case {
    const char* day_type;
    int language;
    const char* expected;
  };
  const Case kCases[] = {
      {"20", 1, "Gesetzlicher Feierta"},  // cut to the field's 20 characters
      {"20", 2, "Public holiday"},        // the same holiday in another language
      {"20", 0, "Feiertag (Standard)"},   // terminal without a language
      {"20", 3, "Feiertag"},              // an entry of another field only: miss
      {"20", 4, "Feiertag"},              // no entry in that language
      {"21", 1, "Feiertag"},              // NULL text
      {"21", 2, "Feiertag"},              // empty text
      {"22", 1, "Erster"},                // two entries: the first one delivered
      {"123", 1, "Dreistellig"},          // key "123#"
      {"12", 1, "Zweistellig"},
      {"99", 1, "Feiertag"},              // day type without entries
      {"30", 1, "LLLLLLLLLLLLLLLLLLLL"},
  };
  HolidayTexts texts;  // one client's, as the job keeps them
  for (const Case& c : kCases) {
    FtgRow row;
    row.text.Assign("Feiertag");
    row.day_type.Assign(c.day_type);
    row.language = c.language;
    EXPECT_EQ(TranslateHolidayText(schema.c_str(), row, texts), 0) << "day type " << c.day_type;
    EXPECT_EQ(row.text.str(), c.expected) << "day type " << c.day_type << ", language " << c.language;
  }
}

TEST_F(DictionaryTest, LookupReportsItsStatusAndClearsTheBuffer) {
  Di2Text text;
  EXPECT_EQ(SQLReadDi2Txt(schema.c_str(), "20#", "TT2TXT", 2, text), 0);
  EXPECT_EQ(text.str(), "Public holiday");
  text.Assign("left over");
  EXPECT_EQ(SQLReadDi2Txt(schema.c_str(), "20#", "TT2TXT", 7, text), 1403);
  EXPECT_EQ(text.str(), "");
  text.Assign("left over");
  EXPECT_EQ(SQLReadDi2Txt(schema.c_str(), "21#", "TT2TXT", 1, text), 0);  // a NULL text is found, and empty
  EXPECT_EQ(text.str(), "");
  EXPECT_EQ(SQLReadDi2Txt(schema.c_str(), "30#", "TT2TXT", 1, text), 0);
  EXPECT_EQ(text.str(), std::string(120, 'L'));
  EXPECT_EQ(SQLReadDi2Txt(schema.c_str(), "20#", "TT2KRT", 3, text), 0);
  EXPECT_EQ(text.str(), "P");
}

// The client's texts are read once per bind values: the job asks the
// database once per day type and language, not once per record.
TEST_F(DictionaryTest, AClientsTextsAreAskedOfTheDatabaseOncePerBindValues) {
  HolidayTexts texts;
  Di2Text text;
  ASSERT_EQ(texts.Read(schema.c_str(), "20#", "TT2TXT", 2, text), 0);
  ASSERT_EQ(text.str(), "Public holiday");
  ASSERT_EQ(texts.Read(schema.c_str(), "20#", "TT2TXT", 7, text), 1403);
  Sql("M1",
      "UPDATE VLS122DI2 SET DI2TXT = 'Changed' WHERE DI2KEY = '20#' AND DI2SPR = 2;"
      "INSERT INTO VLS122DI2 (DI2KEY, DI2FNA, DI2SPR, DI2TXT) VALUES ('20#', 'TT2TXT', 7, 'New');");
  ASSERT_NO_FATAL_FAILURE(Connect());
  EXPECT_EQ(texts.Read(schema.c_str(), "20#", "TT2TXT", 2, text), 0);
  EXPECT_EQ(text.str(), "Public holiday");  // remembered
  text.Assign("left over");
  EXPECT_EQ(texts.Read(schema.c_str(), "20#", "TT2TXT", 7, text),
            1403);  // the miss too, with its cleared text
  EXPECT_EQ(text.str(), "");
  EXPECT_EQ(texts.Read(schema.c_str(), "20#", "TT2KRT", 2, text), 1403);  // other binds: asked
  HolidayTexts next_client;
  EXPECT_EQ(next_client.Read(schema.c_str(), "20#", "TT2TXT", 2, text), 0);
  EXPECT_EQ(text.str(), "Changed");
}

TEST_F(DictionaryTest, KeyAndFieldNameAreBoundNotPartOfTheStatement) {
  Di2Text text;
  EXPECT_EQ(SQLReadDi2Txt(schema.c_str(), "x' OR DI2KEY = '20#", "TT2TXT", 2, text), 1403);
  EXPECT_EQ(SQLReadDi2Txt(schema.c_str(), "20#", "TT2TXT' OR '1' = '1", 2, text), 1403);
  EXPECT_EQ(text.str(), "");
}

TEST_F(DictionaryTest, AFailedLookupLeavesTheDayTypesText) {
  Sql("M2", "DROP TABLE VLS122DI2;");
  ASSERT_NO_FATAL_FAILURE(Connect());
  schema = "M2";
  Di2Text text;
  EXPECT_EQ(SQLReadDi2Txt(schema.c_str(), "20#", "TT2TXT", 1, text), -942);
  FtgRow row;
  row.text.Assign("Feiertag");
  row.day_type.Assign("20");
  row.language = 1;
  HolidayTexts texts;
  EXPECT_EQ(TranslateHolidayText(schema.c_str(), row, texts), 0);  // no dictionary: an absence
  EXPECT_EQ(row.text.str(), "Feiertag");

  // A schema name that is no identifier never reaches a statement.
  schema = "M1 x";
  text.Assign("left over");
  EXPECT_EQ(SQLReadDi2Txt(schema.c_str(), "20#", "TT2TXT", 1, text), -903);
  EXPECT_EQ(text.str(), "");
  // The lookup works again afterwards.
  schema = "M1";
  EXPECT_EQ(SQLReadDi2Txt(schema.c_str(), "20#", "TT2TXT", 1, text), 0);
  EXPECT_EQ(text.str(), "Gesetzlicher Feiertag");
}

}  // namespace
