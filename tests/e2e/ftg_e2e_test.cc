// The holiday file FTG end to end: every terminal times every holiday of
// every client's calendars from last year on, client after client in the
// client cursor's order, texts from the dictionary in the terminal's
// language, records byte for byte; failures and their results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "absences_e2e_tree.h"
#include "expected_record.h"
#include "export/ftg/ftg.h"

namespace {

// Expands one expected FTG record. The year field is the first four characters of the date, so
// "20241003" gives "2024". The eight values follow FtgRow::kFields.
std::string Ftg(const std::string& terminal, const std::string& licence, const std::string& client,
                const std::string& date, const std::string& text, const std::string& short_text,
                const std::string& calendar) {
  return ExpectedRecord(FtgRow::kFields,
                        {terminal, licence, client, date.substr(0, 4), date, text, short_text, calendar});
}

// Terminals TERMA (German), TERMB (English) and TERMC (no language) have
// readers in existing control areas; TERMX has no reader, TERMY's reader
// has no terminal row.
constexpr char kTerminals[] =
    "INSERT INTO VLS1140TRM VALUES ('TERMB', 2), ('TERMA', 1), ('TERMC', NULL), ('TERMX', 1);"
    "INSERT INTO VLS402ZKO VALUES ('101', '10', 1, NULL), ('102', '20', 2, 4);"
    "INSERT INTO VLS401ZLS VALUES ('TERMA', 1, '101', NULL, NULL), ('TERMA', 2, '101', NULL, 8),"
    " ('TERMB', 1, '102', NULL, NULL), ('TERMC', 1, '102', NULL, NULL), ('TERMY', 1, '101', NULL, NULL);";

// The base SetUp must run first because System("") there creates the system schema's tables. Only
// then can kTerminals be inserted.
class FtgE2E : public AbsencesE2E {
 protected:
  void SetUp() override {
    AbsencesE2E::SetUp();
    System(kTerminals);
  }

  // Client `number` with licence `licence` in schema `schema`, MNDKON 0.
  void AddClient(const std::string& licence, const std::string& number, const std::string& schema) {
    // Row order in VLS112MND sets the client cursor's order, so the order of AddClient calls
    // decides which client's records come first.
    System("INSERT INTO VLS112MND VALUES ('" + licence + "', '" + number + "', 'Name', '0', NULL, 'x', 0, '" +
           schema + "', '10001');");
  }
};

// Terminals come out as TERMA, TERMB, TERMC although they were inserted B, A, C. TERMX (no reader)
// and TERMY (no terminal row) yield nothing. Within a terminal the records run by date, and the
// two calendars' 1 May come out calendar 1 first, then 2.
TEST_F(FtgE2E, EveryTerminalGetsEveryHolidayOfEveryClientInClientCursorOrder) {
  // Client 2 comes first in the client table; clients 3 (MNDKON 1) and 4
  // (no schema) are never visited.
  AddClient("00002", "2", "MANDANT2");
  AddClient("00001", "1", "MANDANT1");
  // Both rows use the same licence, so only MNDKON 1 and the NULL schema keep clients 3 and 4 out.
  System("INSERT INTO VLS112MND VALUES ('00001', '3', 'Drei', '0', NULL, 'x', 1, 'MANDANT3', '10003'),"
         " ('00001', '4', 'Vier', '0', NULL, 'x', 0, NULL, '10004');");
  // The last column marks a holiday type. Day type 1 has 0 there, so the 2 May 2024 calendar entry
  // is never written.
  const std::string day_types =
      "INSERT INTO VLS132TT2 VALUES (1, 'Arbeitstag', 'A', 0), (20, 'Feiertag', 'F', 1),"
      " (21, 'Halber Feiertag', 'H', 1);";
  // Calendars 1 and 2 both hold 1 May; 26 Dec 2022 lies before last year.
  Client("MANDANT1", day_types + "INSERT INTO VLS133KA2 VALUES (1, " + Day("2022-12-26") + ", 20), (1, " +
                         Day("2023-01-01") + ", 20), (2, " + Day("2024-05-01") + ", 20), (1, " + Day("2024-05-01") +
                         ", 20), (1, " + Day("2024-05-02") + ", 1), (1, " + Day("2024-12-24") + ", 21), (1, " +
                         Day("2026-01-01") + ", 20);"
                         "INSERT INTO VLS122DI2 VALUES ('20#', 'TT2TXT', 1, 'Gesetzlicher Feiertag'),"
                         " ('20#', 'TT2TXT', 2, 'Public holiday'), ('20#', 'TT2TXT', 0, 'Feiertag allgemein'),"
                         " ('21#', 'TT2TXT', 1, NULL), ('21#', 'TT2TXT', 2, 'Half holiday'),"
                         " ('21#', 'TT2TXT', 0, ''), ('20#', 'TT2KRT', 2, 'P');");
  // MANDANT2 has only an English text, so TERMA and TERMC write the day type's own "Feiertag" and
  // TERMB writes "Bank holiday".
  Client("MANDANT2", day_types + "INSERT INTO VLS133KA2 VALUES (1, " + Day("2024-10-03") +
                         ", 20); INSERT INTO VLS122DI2 VALUES ('20#', 'TT2TXT', 2, 'Bank holiday');");
  // MANDANT3's holiday would show up as a TERM record under licence 00001 if client 3 were
  // visited.
  Client("MANDANT3", day_types + "INSERT INTO VLS133KA2 VALUES (1, " + Day("2024-10-03") + ", 20);");

  ProcessResult r = tree.Run({Path(), "FTG"});
  EXPECT_EQ(r.exit_code, 0);
  const std::string c2 = "00002", c1 = "00001";
  // Records are grouped by client, then by terminal, then by date and calendar. Every terminal of
  // a client is written before the next client starts.
  EXPECT_EQ(File(),
            Ftg("TERMA", c2, "2", "20241003", "Feiertag", "F", "1") +
                Ftg("TERMB", c2, "2", "20241003", "Bank holiday", "F", "1") +
                Ftg("TERMC", c2, "2", "20241003", "Feiertag", "F", "1") +
                // German: cut to 20; the NULL translation keeps the text.
                Ftg("TERMA", c1, "1", "20230101", "Gesetzlicher Feierta", "F", "1") +
                Ftg("TERMA", c1, "1", "20240501", "Gesetzlicher Feierta", "F", "1") +
                Ftg("TERMA", c1, "1", "20240501", "Gesetzlicher Feierta", "F", "2") +
                Ftg("TERMA", c1, "1", "20241224", "Halber Feiertag", "H", "1") +
                Ftg("TERMA", c1, "1", "20260101", "Gesetzlicher Feierta", "F", "1") +
                // English.
                Ftg("TERMB", c1, "1", "20230101", "Public holiday", "F", "1") +
                Ftg("TERMB", c1, "1", "20240501", "Public holiday", "F", "1") +
                Ftg("TERMB", c1, "1", "20240501", "Public holiday", "F", "2") +
                Ftg("TERMB", c1, "1", "20241224", "Half holiday", "H", "1") +
                Ftg("TERMB", c1, "1", "20260101", "Public holiday", "F", "1") +
                // No language: looked up as language 0; the empty text keeps the own.
                Ftg("TERMC", c1, "1", "20230101", "Feiertag allgemein", "F", "1") +
                Ftg("TERMC", c1, "1", "20240501", "Feiertag allgemein", "F", "1") +
                Ftg("TERMC", c1, "1", "20240501", "Feiertag allgemein", "F", "2") +
                Ftg("TERMC", c1, "1", "20241224", "Halber Feiertag", "H", "1") +
                Ftg("TERMC", c1, "1", "20260101", "Feiertag allgemein", "F", "1"));
  // Unlike the FCD file, the first log line has no blank before the colon after "Importdatei".
  EXPECT_EQ(tree.LogMessages(), (std::vector<std::string>{
                                    "Importdatei: " + Path() + " fuellen...",
                                    "Schema:MANDANT2 Lizenz:00002 Mandant:2",
                                    "Schema:MANDANT1 Lizenz:00001 Mandant:1",
                                    "Import " + Path() + " fertig.",
                                    "Die Schnittstellendatei vom Dateityp 'FTG' wurde erstellt!",
                                }));
}

// The lower bound is 1 January of the year before the run's date. There is no upper bound, since
// 2030-06-01 is always in.
TEST_F(FtgE2E, HolidaysFromTheFirstDayOfLastYearOnWhateverTheDayOfTheRun) {
  AddClient("00001", "1", "MANDANT1");
  Client("MANDANT1", "INSERT INTO VLS132TT2 VALUES (20, 'Feiertag', 'F', 1);"
                     "INSERT INTO VLS133KA2 VALUES (1, " + Day("2022-12-31") + ", 20), (1, " + Day("2023-01-01") +
                         ", 20), (1, " + Day("2024-12-31") + ", 20), (1, " + Day("2025-01-01") + ", 20), (1, " +
                         Day("2030-06-01") + ", 20);");
  // TERMB and TERMC keep their terminal rows but lose their readers. This leaves only TERMA's
  // records to compare.
  System("DELETE FROM VLS401ZLS WHERE ZLSTRM <> 'TERMA';");
  struct Case {
    const char* now;
    std::vector<std::string> dates;
  };
  // Each case is traced from 1 January of the previous year. 2024-01-01 starts at 2023-01-01 and
  // drops 2022-12-31. 2023-12-31 starts at 2022-01-01 and keeps it. 2025-01-01 starts at
  // 2024-01-01. 2032-06-17 starts at 2031-01-01 and leaves no holiday, so the file is empty.
  const Case kCases[] = {
      {"2024-01-01 00:00:00", {"20230101", "20241231", "20250101", "20300601"}},
      {"2024-12-31 23:59:59", {"20230101", "20241231", "20250101", "20300601"}},
      {"2023-12-31 12:00:00", {"20221231", "20230101", "20241231", "20250101", "20300601"}},
      {"2025-01-01 00:00:00", {"20241231", "20250101", "20300601"}},
      {"2032-06-17 09:00:00", {}},
  };
  // Every case writes to the same path, so File() reads only that run's output.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.now);
    ASSERT_EQ(tree.Run({Path(), "FTG"}, c.now).exit_code, 0);
    std::string expected;
    for (const std::string& date : c.dates) expected += Ftg("TERMA", "00001", "1", date, "Feiertag", "F", "1");
    EXPECT_EQ(File(), expected);
  }
}

// Client order is MANDANT2, MANDANT1, MANDANT5. The failure in the second client must end the job
// before the third is reached.
TEST_F(FtgE2E, ClientSchemaWithoutCalendarTableFailsLeavingNoFile) {
  AddClient("00002", "2", "MANDANT2");
  AddClient("00001", "1", "MANDANT1");
  AddClient("00001", "5", "MANDANT5");
  const std::string holiday = "INSERT INTO VLS132TT2 VALUES (20, 'Feiertag', 'F', 1);"
                              "INSERT INTO VLS133KA2 VALUES (1, " + Day("2024-10-03") + ", 20);";
  Client("MANDANT2", holiday);
  // The holidays are inserted and then the calendar table is dropped, so only the missing table,
  // not empty data, causes the failure.
  Client("MANDANT1", holiday + "DROP TABLE VLS133KA2;");
  Client("MANDANT5", holiday);

  // The run fails even though MANDANT2's holiday had already been read, and no file is left.
  EXPECT_EQ(tree.RunInProcess({Path(), "FTG"}), 99);
  EXPECT_TRUE(tree.LeftNoFile(out));
  std::vector<std::string> log = tree.LogMessagesWithoutNotes();
  ASSERT_GE(log.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 6),
            (std::vector<std::string>{
                "Importdatei: " + Path() + " fuellen...",
                "Schema:MANDANT2 Lizenz:00002 Mandant:2",
                "Schema:MANDANT1 Lizenz:00001 Mandant:1",
                "Fehler in Fkt. SQLOpenFtg(). RC: -942",
                "Import " + Path() + " fehlgeschlagen.",
                "1. Versuch zur Wiederherstellung der Datenbankverbindung!",  // result 2: reconnect
            }));
  // No log line may mention MANDANT5, which proves the job stopped at the failing client instead
  // of skipping it.
  for (const std::string& message : log) EXPECT_EQ(message.find("MANDANT5"), std::string::npos) << message;
  EXPECT_EQ(log.back(), "Die Schnittstellendatei vom Dateityp 'FTG' konnte nicht erstellt werden!");
  EXPECT_EQ(tree.waits, std::vector<long>(4, 10000));
}

TEST_F(FtgE2E, FetchErrorLeavesNoFile) {
  AddClient("00001", "1", "MANDANT1");
  AddClient("00002", "2", "MANDANT2");
  const std::string holiday = "INSERT INTO VLS132TT2 VALUES (20, 'Feiertag', 'F', 1);"
                              "INSERT INTO VLS133KA2 VALUES (1, " + Day("2024-10-03") + ", 20);";
  Client("MANDANT1", holiday);
  // MANDANT1 is added first, so the fetch error is expected right after its schema line, before
  // MANDANT2 is reached.
  Client("MANDANT2", holiday);
  // TERMC's language is no number: its row cannot be fetched.
  System("UPDATE VLS1140TRM SET TRMSPR = 'DE' WHERE TRMNAM = 'TERMC';");
  EXPECT_EQ(tree.RunInProcess({Path(), "FTG"}), 99);
  EXPECT_TRUE(tree.LeftNoFile(out));
  std::vector<std::string> log = tree.LogMessages();
  ASSERT_GE(log.size(), 4u);
  // SQLFetchFtg fails with -1722 while reading the terminal rows. Only the first four log lines
  // are pinned.
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 4),
            (std::vector<std::string>{
                "Importdatei: " + Path() + " fuellen...",
                "Schema:MANDANT1 Lizenz:00001 Mandant:1",
                "Fehler in Fkt. SQLFetchFtg(). RC: -1722",
                "Import " + Path() + " fehlgeschlagen.",
            }));
}

// With the whole dictionary table dropped, each terminal, the English TERMB included, gets the day
// type's own text and no error. The next test sets a dictionary that fails on reading against this
// case.
TEST_F(FtgE2E, WithoutDictionaryTheDayTypesTextsAreWritten) {
  AddClient("00001", "1", "MANDANT1");
  Client("MANDANT1", "INSERT INTO VLS132TT2 VALUES (20, 'Feiertag', 'F', 1);"
                     "INSERT INTO VLS133KA2 VALUES (1, " + Day("2024-10-03") + ", 20); DROP TABLE VLS122DI2;");
  ASSERT_EQ(tree.Run({Path(), "FTG"}).exit_code, 0);
  EXPECT_EQ(File(), Ftg("TERMA", "00001", "1", "20241003", "Feiertag", "F", "1") +
                        Ftg("TERMB", "00001", "1", "20241003", "Feiertag", "F", "1") +
                        Ftg("TERMC", "00001", "1", "20241003", "Feiertag", "F", "1"));
}

// A dictionary that is there but cannot be read is no missing translation:
// the untranslated text would pass for the record, so the job fails.
TEST_F(FtgE2E, DictionaryFailingOtherwiseThanByAbsenceFailsTheJob) {
  AddClient("00001", "1", "MANDANT1");
  // The view keeps the dictionary's name and columns, so the lookup finds it. SQLite's abs() of
  // the smallest 64-bit integer raises an integer-overflow error when a row is read.
  Client("MANDANT1", "INSERT INTO VLS132TT2 VALUES (20, 'Feiertag', 'F', 1);"
                     "INSERT INTO VLS133KA2 VALUES (1, " + Day("2024-10-03") + ", 20); DROP TABLE VLS122DI2;"
                     // reading DI2TXT overflows at run time
                     "CREATE VIEW VLS122DI2 AS SELECT '20#' AS DI2KEY, 'TT2TXT' AS DI2FNA, 1 AS DI2SPR, "
                     "abs(-9223372036854775807 - 1) AS DI2TXT;");
  EXPECT_EQ(tree.RunInProcess({Path(), "FTG"}), 99);
  EXPECT_TRUE(tree.LeftNoFile(out));
  std::vector<std::string> log = tree.LogMessagesWithoutNotes();
  ASSERT_GE(log.size(), 4u);
  // The check is a prefix match at position 0, so any negative return code passes. The third log
  // line must name SQLReadDi2Txt.
  EXPECT_EQ(log[2].rfind("Fehler in Fkt. SQLReadDi2Txt(). RC: -", 0), 0u) << log[2];
  EXPECT_EQ(log[3], "Import " + Path() + " fehlgeschlagen.");
}

// MANDANT1 holds only a workday, so it adds no record but is still visited and logged. MANDANT2's
// holiday goes to all three terminals.
TEST_F(FtgE2E, ClientWithoutHolidaysWritesNothingAndWithoutTerminalsTheFileStaysEmpty) {
  AddClient("00001", "1", "MANDANT1");
  AddClient("00002", "2", "MANDANT2");
  Client("MANDANT1", "INSERT INTO VLS132TT2 VALUES (20, 'Feiertag', 'F', 1), (1, 'Arbeitstag', 'A', 0);"
                     "INSERT INTO VLS133KA2 VALUES (1, " + Day("2024-10-02") + ", 1);");
  Client("MANDANT2", "INSERT INTO VLS132TT2 VALUES (20, 'Feiertag', 'F', 1);"
                     "INSERT INTO VLS133KA2 VALUES (1, " + Day("2024-10-03") + ", 20);");
  ASSERT_EQ(tree.Run({Path(), "FTG"}).exit_code, 0);
  EXPECT_EQ(File(), Ftg("TERMA", "00002", "2", "20241003", "Feiertag", "F", "1") +
                        Ftg("TERMB", "00002", "2", "20241003", "Feiertag", "F", "1") +
                        Ftg("TERMC", "00002", "2", "20241003", "Feiertag", "F", "1"));

  // Once every terminal row is deleted, the run still succeeds and still leaves a file, with zero
  // bytes.
  System("DELETE FROM VLS1140TRM;");
  ASSERT_EQ(tree.Run({Path(), "FTG"}).exit_code, 0);
  EXPECT_TRUE(std::filesystem::exists(out));
  EXPECT_EQ(File(), "");
  std::vector<std::string> log = tree.LogMessages();
  ASSERT_GE(log.size(), 5u);
  // Taking the last five lines skips what the first run left before them. Both schemas are still
  // listed, so the clients are visited even with no terminal to write for.
  EXPECT_EQ(std::vector<std::string>(log.end() - 5, log.end()),
            (std::vector<std::string>{
                "Importdatei: " + Path() + " fuellen...",
                "Schema:MANDANT1 Lizenz:00001 Mandant:1",
                "Schema:MANDANT2 Lizenz:00002 Mandant:2",
                "Import " + Path() + " fertig.",
                "Die Schnittstellendatei vom Dateityp 'FTG' wurde erstellt!",
            }));
}

}  // namespace
