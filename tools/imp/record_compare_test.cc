// The comparison of two files by key: added, removed, changed.
#include "imp/record_compare.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "imp/mnd_record_for_test.h"

namespace {

// Each record is followed by CR LF, as the exporter writes them.
std::string File(const std::vector<std::string>& records) {
  std::string content;
  for (const std::string& record : records) content += record + "\r\n";
  return content;
}

// The changes in short: "changed 2 (old 2, new 2): name Süd -> Sued, status 0 -> 4".
std::vector<std::string> Describe(const std::vector<RecordChange>& changes) {
  // The names are indexed by ChangeKind's value, so their order must stay removed, added, changed.
  const char* kinds[] = {"removed", "added", "changed"};
  std::vector<std::string> lines;
  for (const RecordChange& change : changes) {
    std::ostringstream line;
    line << kinds[static_cast<int>(change.kind)];
    for (std::string_view key : change.key) line << ' ' << key;
    line << " (old " << change.old_number << ", new " << change.new_number << ')';
    const char* separator = ": ";
    for (const FieldChange& field : change.fields) {
      line << separator << MndType().fields[field.field].name << ' ' << field.old_value << " -> "
           << field.new_value;
      separator = ", ";
    }
    lines.push_back(line.str());
  }
  return lines;
}

std::vector<std::string> Compare(const std::string& old_content, const std::string& new_content) {
  return Describe(CompareRecords(MndType(), SplitRecordLines(old_content), SplitRecordLines(new_content)));
}

// Record 1 is equal in both files and left out; record 2 changes name and status and stands third
// in the new file; 3 is only in the old file and 4 only in the new; the keys, 00001 with the
// number, sort as 2, 3, 4.
TEST(CompareRecords, ListsAddedRemovedAndChangedByKey) {
  std::string old_file = File({MndRecord("1", "Nord"),
                               MndRecord("2",
                                         "S\xFC"
                                         "d"),
                               MndRecord("3", "West")});
  std::string new_file = File({MndRecord("4", "Ost"), MndRecord("1", "Nord"), MndRecord("2", "Sued", "4")});
  EXPECT_EQ(Compare(old_file, new_file),
            (std::vector<std::string>{"changed 00001 2 (old 2, new 3): name S\xFC"
                                      "d -> Sued, status 0 -> 4",
                                      "removed 00001 3 (old 3, new 0)", "added 00001 4 (old 0, new 1)"}));
}

// Pairing is by key, not by position, so swapping the two records changes nothing; two empty files
// have no records to compare.
TEST(CompareRecords, EqualFilesAndReorderedRecordsHaveNoChanges) {
  std::string file = File({MndRecord("1", "Nord"), MndRecord("2", "Sued")});
  EXPECT_TRUE(Compare(file, file).empty());
  EXPECT_TRUE(Compare(file, File({MndRecord("2", "Sued"), MndRecord("1", "Nord")})).empty());
  EXPECT_TRUE(Compare("", "").empty());
}

// Both old records have key 5, so the new A pairs with the old A and is equal; in the first case
// the old B is left over and removed, and in the second it pairs with C, while D is added.
TEST(CompareRecords, RecordsOfOneKeyArePairedInFileOrder) {
  std::string old_file = File({MndRecord("5", "A"), MndRecord("5", "B")});
  EXPECT_EQ(Compare(old_file, File({MndRecord("5", "A")})),
            (std::vector<std::string>{"removed 00001 5 (old 2, new 0)"}));
  EXPECT_EQ(Compare(old_file, File({MndRecord("5", "A"), MndRecord("5", "C"), MndRecord("5", "D")})),
            (std::vector<std::string>{"changed 00001 5 (old 2, new 2): name B -> C",
                                      "added 00001 5 (old 0, new 3)"}));
}

TEST(CompareRecords, TrailingBlanksAreNoChange) {
  // A damaged record one column wider: its fields shift, so its key and
  // values are what the columns now hold, blanks at the end not counting.
  std::string record = MndRecord("1", "Nord");
  // The extra blank fills the old x's column and the new x follows it; both lie past the last
  // field, so SplitFields gives the same field bytes and no change is found.
  std::string wider = record;
  wider.back() = ' ';
  wider += 'x';
  EXPECT_TRUE(Compare(File({record}), File({wider})).empty());
}

}  // namespace
