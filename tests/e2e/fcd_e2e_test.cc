// The function-code file end to end: records byte for byte per client in
// client order, clients skipped, "-9" for a code without terminal code, the
// FcdMap filter, a client schema without the table, and the demo database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "expected_record.h"
#include "export/fcd/fcd.h"
#include "master_badges_e2e.h"
#include "sql_script.h"

namespace {

// Builds the expected bytes of one FCD record through ExpectedRecord, with the arguments in the
// order of FcdRow::kFields: licence, client number, function-code number, terminal code, text,
// type and code.
std::string Record(const std::string& licence, const std::string& client, const std::string& number,
                   const std::string& krt, const std::string& text, const std::string& typ, const std::string& fcd) {
  return ExpectedRecord(FcdRow::kFields, {licence, client, number, krt, text, typ, fcd});
}

// The fixture's clients, schemas and tables come from BadgesE2E; Prepare names the output file
// fcd.imp, which Out() then reads back.
class FcdE2E : public BadgesE2E {
 protected:
  void SetUp() override { Prepare("fcd.imp"); }
};

// Client 2 is written before client 1, following the client cursor and not the client number.
// Within client 1 the records come out by function-code number (1, 3, 12), not in insertion order.
TEST_F(FcdE2E, TwoClientsInClientCursorOrderOthersSkipped) {
  TwoClientsAndTwoSkipped();
  // Rows 4 and 5 have 0 and NULL in their last column, and neither appears in the expected file;
  // only rows with 1 there are written. Row 3's NULL fifth column comes out as "-9".
  tree.RunSql("MANDANT1", "INSERT INTO VLS131FCD VALUES "
                          "(12, 'G', 'Gleitzeit', 3, 50, 1),"
                          "(3, 'D', 'Dienstreise', 2, NULL, 1),"
                          "(1, 'U', 'Urlaub', 1, 10, 1),"
                          "(4, 'S', 'Schulung', 2, 40, 0),"
                          "(5, 'X', 'ohne Kennung', 2, 40, NULL);");
  tree.RunSql("MANDANT2", "INSERT INTO VLS131FCD VALUES (2, 'K', 'Krankheit', 1, 20, 1);");
  // MANDANT3 belongs to one of the skipped clients, so its Urlaub row must not show up anywhere in
  // the file.
  tree.RunSql("MANDANT3", "INSERT INTO VLS131FCD VALUES (1, 'U', 'Urlaub', 1, 10, 1);");

  ProcessResult r = tree.Run({out.string(), "FCD"});
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(Out(), Record("00002", "2", "2", "K", "Krankheit", "1", "20") +
                       Record("00001", "1", "1", "U", "Urlaub", "1", "10") +
                       Record("00001", "1", "3", "D", "Dienstreise", "2", "-9") +
                       Record("00001", "1", "12", "G", "Gleitzeit", "3", "50"));
  // With 78-byte records, offset 4 * 78 - 8 = 304 lies 8 bytes before the end of the fourth record
  // (Gleitzeit). This pins its code 50, the three padding blanks and the byte after them.
  EXPECT_EQ(Out().substr(4 * 78 - 8, 6), "50   x");
  // The log names the schemas in the same client order as the records: MANDANT2 first, then
  // MANDANT1.
  EXPECT_EQ(tree.LogMessages(), (std::vector<std::string>{
                                    "Importdatei : " + out.string() + " fuellen...",
                                    "Schema:MANDANT2 Lizenz:00002 Mandant:2",
                                    "Schema:MANDANT1 Lizenz:00001 Mandant:1",
                                    "Import " + out.string() + " fertig.",
                                    "Die Schnittstellendatei vom Dateityp 'FCD' wurde erstellt!",
                                }));
}

// MANDANT2 gets a schema holding only VLS300PNR and no VLS131FCD. MANDANT1 is handled first, then
// opening the FCD cursor in MANDANT2 fails with -942. The run must end with exit 99 and no output
// file, even though MANDANT1's records were already read.
TEST_F(FcdE2E, ClientSchemaWithoutTheTableFailsAfterTheEarlierClientsLeavingNoFile) {
  ClientSchema("MANDANT1");
  tree.RunSql("MANDANT2", "CREATE TABLE VLS300PNR (PNRNUM TEXT);");
  ClientRowSql("1", "0", "'MANDANT1'");
  ClientRowSql("2", "0", "'MANDANT2'");
  tree.RunSql("MANDANT1", "INSERT INTO VLS131FCD VALUES (3, 'D', 'Dienstreise', 2, NULL, 1);");
  EXPECT_EQ(tree.RunInProcess({out.string(), "FCD"}), 99);
  EXPECT_TRUE(tree.LeftNoFile(out));
  std::vector<std::string> log = tree.LogMessagesWithoutNotes();
  // The log goes on after these five lines, so only the first five are compared. The last line is
  // checked on its own.
  ASSERT_GE(log.size(), 5u);
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 5),
            (std::vector<std::string>{
                "Importdatei : " + out.string() + " fuellen...",
                "Schema:MANDANT1 Lizenz:00001 Mandant:1",
                "Schema:MANDANT2 Lizenz:00001 Mandant:2",
                "Fehler in Fkt. SQLOpenFcd(). RC: -942",
                "Import " + out.string() + " fehlgeschlagen.",
            }));
  EXPECT_EQ(log.back(), "Die Schnittstellendatei vom Dateityp 'FCD' konnte nicht erstellt werden!");
  // The failure leaves four waits in the fake environment, each of 10000.
  EXPECT_EQ(tree.waits, std::vector<long>(4, 10000));
}

// BuildSampleDatabase fills tree.db() from the sample directory. The expected file lists both
// sample clients with licence 00001, and code 5 has a blank terminal code.
TEST_F(FcdE2E, DemoDatabase) {
  std::string error;
  ASSERT_TRUE(BuildSampleDatabase(SSTRXK_SAMPLE_DIR, tree.db(), &error)) << error;
  ASSERT_EQ(tree.Run({out.string(), "FCD"}).exit_code, 0);
  EXPECT_EQ(Out(), Record("00001", "1", "1", "U", "Urlaub", "1", "10") +
                       Record("00001", "1", "2", "K", "Krankheit", "1", "20") +
                       Record("00001", "1", "3", "D", "Dienstreise", "2", "-9") +
                       Record("00001", "1", "5", " ", "Gleitzeitausgleich", "3", "50") +
                       Record("00001", "2", "1", "U", "Urlaub", "1", "10") +
                       Record("00001", "2", "2", "K", "Krankheit", "1", "20"));
}

}  // namespace
