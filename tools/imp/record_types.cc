// The record types (see record_types.h). The field lists are the exporter's
// own, so a layout changed there is the layout the viewer reads.
#include "imp/record_types.h"

#include <algorithm>
#include <cctype>

#include "export/20p/20p.h"
#include "export/35p/35p.h"
#include "export/41p/41p.h"
#include "export/fcd/fcd.h"
#include "export/ftg/ftg.h"
#include "export/idn/idn.h"
#include "export/kst/kst.h"
#include "export/mdt/mdt.h"
#include "export/mnd/mnd.h"
#include "export/mst/mst.h"
#include "export/sld/sld.h"
#include "runctl/aswbkl_row.h"

namespace {

// What makes a record one of its kind: the client (licence and number) for
// the per-client files, then what the export writes one record for (a
// client, a badge, a cost centre, a holiday of a terminal and calendar, an
// absence entry, a day of an entry, a function code, an interval of a time
// zone, a permission of a terminal's reader, a class of a badge). The other
// fields are what a record says about it.
constexpr const char* kMndKey[] = {"licence", "number"};
constexpr const char* kIdnKey[] = {"licence", "client", "badge"};
constexpr const char* kKstKey[] = {"licence", "client", "number"};
constexpr const char* kFtgKey[] = {"licence", "number", "terminal", "date", "calendar"};
constexpr const char* kMstKey[] = {"licence", "number", "badge", "period", "time", "function_code"};
constexpr const char* kMdtKey[] = {"licence", "number", "badge", "day", "function_code"};
constexpr const char* kFcdKey[] = {"licence", "client", "number"};
constexpr const char* k20pKey[] = {"Terminal", "Leser", "TagNr", "Zeitzone", "Offen_Von"};
constexpr const char* k35pKey[] = {"Terminalname", "Berechtigungsklasse", "Leser", "Kontrollbereich",
                                   "Zeitzone"};
constexpr const char* k41pKey[] = {"Terminalname", "Zeitplan", "Wochennummer",
                                   "Zeitzone",     "Tagnr",    "Uhrzeit_Von"};
constexpr const char* kBklKey[] = {"BKLASW", "BKLBKL"};
constexpr const char* kSldKey[] = {"Liz", "Mnd", "Idn"};

constexpr RecordType kTypes[] = {
    {"20P", S20PRow::kFields, "mgsst20p", k20pKey},
    {"35P", S35PRow::kFields, "mgsst35p", k35pKey},
    {"41P", S41PRow::kFields, "mgsst41p", k41pKey},
    {"MND", MndRow::kFields, "mndstamm", kMndKey},
    {"IDN", IdnRow::kFields, "idstamm", kIdnKey},
    {"SLD", SaldoRecord::kFields, "saldo", kSldKey},
    {"KST", KstRow::kFields, "kostenst", kKstKey},
    {"BKL", AswBklRow::kFields, "aswbkl", kBklKey},
    {"FTG", FtgRow::kFields, "feiertage", kFtgKey},
    {"MST", MstRow::kFields, "mitarbeiterstatus", kMstKey},
    {"MDT", MdtRow::kFields, "mitarbeiterdetail", kMdtKey},
    {"FCD", FcdRow::kFields, "funktionscodes", kFcdKey},
};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

std::span<const RecordType> RecordTypes() { return kTypes; }

const RecordType* FindRecordType(std::string_view code) {
  for (const RecordType& type : kTypes) {
    if (EqualsIgnoringCase(code, type.code)) return &type;
  }
  return nullptr;
}

std::size_t RecordWidth(const RecordType& type) {
  std::size_t width = 1;  // the closing "x"
  for (const RecordField& field : type.fields) width += field.width;
  return width;
}

std::optional<std::size_t> FieldIndex(const RecordType& type, std::string_view name) {
  for (std::size_t i = 0; i < type.fields.size(); ++i) {
    if (name == type.fields[i].name) return i;
  }
  return std::nullopt;
}

const RecordType* TypeFromFileName(const std::filesystem::path& path) {
  // The selective export's update files ("idstamm_upd.imp", ...) carry the
  // records of the full files of the same stem: its writers format the same
  // rows.
  std::string name = path.filename().string();
  if (name.size() < 4 || !EqualsIgnoringCase(std::string_view(name).substr(name.size() - 4), ".imp"))
    return nullptr;
  std::string_view stem = std::string_view(name).substr(0, name.size() - 4);
  if (stem.size() >= 4 && EqualsIgnoringCase(stem.substr(stem.size() - 4), "_upd")) stem.remove_suffix(4);
  for (const RecordType& type : kTypes) {
    if (EqualsIgnoringCase(stem, type.file_stem)) return &type;
  }
  return nullptr;
}

const RecordType* TypeFromWidth(std::size_t width) {
  const RecordType* found = nullptr;
  for (const RecordType& type : kTypes) {
    if (RecordWidth(type) != width) continue;
    if (found != nullptr) return nullptr;  // two types of one width: the width tells nothing
    found = &type;
  }
  return found;
}
