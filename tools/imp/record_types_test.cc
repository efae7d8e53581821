// Which type a file holds: by its code, its name and its record width.
#include "imp/record_types.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct NameCase {
  const char* path;
  const char* code;  // nullptr: no type
};

TEST(RecordTypes, FileNamesTellTheirType) {
  const NameCase kCases[] = {
      {"mndstamm.imp", "MND"},
      {"idstamm.imp", "IDN"},
      {"idstamm_upd.imp", "IDN"},
      {"kostenst.imp", "KST"},
      {"feiertage.imp", "FTG"},
      {"mitarbeiterstatus.imp", "MST"},
      {"mitarbeiterdetail.imp", "MDT"},
      {"funktionscodes.imp", "FCD"},
      {"mgsst20p.imp", "20P"},
      {"mgsst20p_upd.imp", "20P"},
      {"mgsst35p_upd.imp", "35P"},
      {"mgsst41p.imp", "41P"},
      {"mgsst41p_upd.imp", "41P"},
      {"aswbkl.imp", "BKL"},
      {"aswbkl_upd.imp", "BKL"},
      {"saldo.imp", "SLD"},
      {"../../transfer/MNDSTAMM.IMP", "MND"},  // Windows names in any case
      {"IDStamm_Upd.imp", "IDN"},
      {"mndstamm.txt", nullptr},
      {"mndstamm", nullptr},
      {"mndstamm_upd_upd.imp", nullptr},
      {"_upd.imp", nullptr},
      {".imp", nullptr},
      {"transfer/mndstamm.imp/", nullptr},
  };
  for (const NameCase& c : kCases) {
    const RecordType* type = TypeFromFileName(c.path);
    if (c.code == nullptr) {
      EXPECT_EQ(type, nullptr) << c.path;
    } else {
      ASSERT_NE(type, nullptr) << c.path;
      EXPECT_STREQ(type->code, c.code) << c.path;
    }
  }
}

// The widths the exporter's documentation states for its lines, "x"
// included: the field lists must add up to them.
TEST(RecordTypes, WidthsAreTheDocumentedOnes) {
  const std::pair<const char*, std::size_t> kWidths[] = {{"MND", 130}, {"IDN", 367}, {"KST", 135},
                                                         {"FCD", 76},  {"20P", 272}, {"SLD", 432}};
  for (const auto& [code, width] : kWidths) {
    ASSERT_NE(FindRecordType(code), nullptr) << code;
    EXPECT_EQ(RecordWidth(*FindRecordType(code)), width) << code;
  }
}

TEST(RecordTypes, EveryWidthTellsItsTypeAlone) {
  std::set<std::string> codes;
  for (const RecordType& type : RecordTypes()) {
    codes.insert(type.code);
    EXPECT_EQ(TypeFromWidth(RecordWidth(type)), &type) << type.code;
    EXPECT_EQ(FindRecordType(type.code), &type);
  }
  EXPECT_EQ(codes.size(), 12u);
  EXPECT_EQ(TypeFromWidth(129), nullptr);
  EXPECT_EQ(TypeFromWidth(0), nullptr);
}

TEST(RecordTypes, CodesInAnyLetterCase) {
  ASSERT_NE(FindRecordType("mnd"), nullptr);
  EXPECT_STREQ(FindRecordType("mnd")->code, "MND");
  EXPECT_STREQ(FindRecordType("20p")->code, "20P");
  EXPECT_EQ(FindRecordType("MN"), nullptr);
  EXPECT_EQ(FindRecordType("MNDX"), nullptr);
  EXPECT_EQ(FindRecordType(""), nullptr);
}

TEST(RecordTypes, KeysNameFieldsOfTheirType) {
  for (const RecordType& type : RecordTypes()) {
    EXPECT_FALSE(type.key.empty()) << type.code;
    std::set<std::string> seen;
    for (const char* name : type.key) {
      EXPECT_TRUE(FieldIndex(type, name).has_value()) << type.code << " " << name;
      EXPECT_TRUE(seen.insert(name).second) << type.code << " " << name << " twice";
    }
  }
}

}  // namespace
