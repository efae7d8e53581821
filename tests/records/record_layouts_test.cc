// Every record layout against golden records. Each field of a row is filled
// to the full with its own character (the first field with 'A', the next
// with 'B', ...) and the row written through its job's writer; the golden
// record says, field by field, which character fills how many columns. A
// layout whose width, order or capacity changes no longer matches.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "export/20p/20p.h"
#include "export/35p/35p.h"
#include "export/41p/41p.h"
#include "export/bkl/bkl.h"
#include "export/fcd/fcd.h"
#include "export/ftg/ftg.h"
#include "export/idn/idn.h"
#include "export/kst/kst.h"
#include "export/mdt/mdt.h"
#include "export/mnd/mnd.h"
#include "export/mst/mst.h"
#include "export/sld/sld.h"
#include "record_file_for_test.h"

namespace {

constexpr std::string_view kFillCharacters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// `row` with every field holding as many bytes as it can, field i all of
// kFillCharacters[i].
template <class Row>
Row FullRow() {
  Row row;
  std::size_t i = 0;
  for (FieldBuffer field : row.Buffers()) {
    std::string text(field.capacity - 1, kFillCharacters[i++]);
    text.copy(field.data, text.size());
  }
  return row;
}

// A golden record in short: "A5 B13 x" is five 'A', thirteen 'B', then "x".
// Returns the line as the file holds it, with CR LF.
std::string Expand(std::string_view golden) {
  std::string line;
  std::size_t at = 0;
  while (at < golden.size()) {
    std::size_t end = golden.find(' ', at);
    if (end == std::string_view::npos) end = golden.size();
    std::string_view token = golden.substr(at, end - at);
    if (token == "x") {
      line += 'x';
    } else {
      line.append(std::stoul(std::string(token.substr(1))), token[0]);
    }
    at = end + 1;
  }
  return line + "\r\n";
}

template <class Row, class Write>
void ExpectGolden(Write write, std::string_view golden, std::size_t record_length) {
  std::string written = CaptureRecords([&](ExportRun& run) { write(run, FullRow<Row>()); });
  EXPECT_EQ(written, Expand(golden));
  // An empty row is the record's blanks.
  written = CaptureRecords([&](ExportRun& run) { write(run, Row()); });
  EXPECT_EQ(written, std::string(record_length - 1, ' ') + "x\r\n");
}

TEST(RecordLayouts, MasterDataRecordsMatchTheirGoldenRecords) {
  ExpectGolden<MndRow>(Write_MNDSTAMM, "A5 B5 C50 D5 E14 F50 x", 130);
  ExpectGolden<IdnRow>(Write_IDSTAMM,
                       "A50 B8 C8 D8 E8 F50 G5 H5 I32 J5 K5 L5 M5 N2 O50 P2 Q10 R5 S5 T14 U50 V1 W30 X3 x",
                       367);
  ExpectGolden<KstRow>(Write_KST, "A30 B5 C5 D7 E7 F30 G50 x", 135);
  ExpectGolden<FtgRow>(Write_FTG, "A255 B5 C5 D4 E8 F20 G1 H3 x", 302);
  // The status holds two characters for the recoding; a longer one widens
  // the record.
  ExpectGolden<MstRow>(Write_MST, "A5 B5 C13 D2 E23 F33 G33 H1 I50 J8 K30 L4 M3 x", 210);
  ExpectGolden<MdtRow>(Write_MDT, "A5 B5 C13 D10 E33 F33 G2 H1 I3 x", 105);
  ExpectGolden<FcdRow>(Write_FCD, "A5 B5 C3 D2 E50 F5 G5 x", 76);
}

TEST(RecordLayouts, TerminalRecordsMatchTheirGoldenRecords) {
  ExpectGolden<S20PRow>(Write_MGSST20P, "A255 B2 C1 D5 E4 F4 x", 272);
  ExpectGolden<S35PRow>(Write_MGSST35P, "A255 B3 C5 D2 E2 F3 G5 H5 I1 x", 282);
  ExpectGolden<S41PRow>(Write_MGSST41P, "A255 B3 C3 D2 E5 F1 G4 H4 x", 278);
  ExpectGolden<AswBklRow>(Write_AswBkl, "A50 B5 C5 D5 E1 x", 67);
}

TEST(RecordLayouts, BalanceRecordMatchesItsGoldenRecord) {
  ExpectGolden<SaldoRecord>(WriteSaldoRecord,
                            "A50 B8 C5 D5 E8 F10 G10 H10 I10 J10 K10 L10 M10 N10 O10 P10 Q10 R10 S10 T10 "
                            "U20 V20 W20 X20 Y20 Z20 a20 b20 c20 d20 e5 x",
                            432);
  EXPECT_EQ(SaldoLine(FullRow<SaldoRecord>()) + "\r\n",
            CaptureRecords([](ExportRun& run) { WriteSaldoRecord(run, FullRow<SaldoRecord>()); }));
}

}  // namespace
