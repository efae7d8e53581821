// The commands of sstrxk-imp (see imp_command.h).
#include "imp/imp_command.h"

#include <filesystem>
#include <optional>

#include "base/version.h"
#include "imp/imp_args.h"
#include "imp/record_check.h"
#include "imp/record_compare.h"
#include "imp/record_filter.h"
#include "imp/record_lines.h"
#include "imp/record_types.h"
#include "imp/table_output.h"

namespace {

constexpr char kUsage[] =
    "usage: sstrxk-imp show <file> [--type <T>] [--where <field>=<value>]... [--csv]\n"
    "       sstrxk-imp check <file> [--type <T>]\n"
    "       sstrxk-imp compare <old> <new> [--type <T>] [--where <field>=<value>]... [--csv]\n"
    "       sstrxk-imp --version | --help\n"
    "\n"
    "show     the records as a table, one a row, under their fields' names\n"
    "check    every record its type's width, ending in \"x\" and CR LF, in\n"
    "         printable Windows-1252; exit 1 and the first bad record if not\n"
    "compare  the records the new file adds, removes and changes, by the\n"
    "         type's key fields; exit 1 when the files differ\n"
    "\n"
    "The type (MND IDN KST FTG MST MDT FCD 20P 35P 41P BKL SLD) is taken from\n"
    "the file name (mndstamm.imp, idstamm_upd.imp, ...) or the record width,\n"
    "or given with --type. --where selects the records whose field, without\n"
    "trailing blanks, equals the value (several: all of them). --csv writes\n"
    "CSV for a spreadsheet: \";\" between fields, Windows-1252 text.\n";

int Usage(std::ostream& err) {
  err << kUsage;
  return kImpError;
}

// An interface file as read: its bytes, its records and their type.
struct ImpFile {
  std::filesystem::path path;
  std::string content;
  std::vector<RecordLine> lines;
  const RecordType* type = nullptr;
};

std::string TypeCodes() {
  std::string codes;
  for (const RecordType& type : RecordTypes()) codes += std::string(" ") + type.code;
  return codes;
}

// The type of `file`: the one named, else the one its name or its first
// record's width tells. Null (reported) when none.
const RecordType* TypeOf(const ImpFile& file, const std::string& named, std::ostream& err) {
  if (!named.empty()) {
    const RecordType* type = FindRecordType(named);
    if (type == nullptr)
      err << "sstrxk-imp: no record type \"" << named << "\"; the types:" << TypeCodes() << "\n";
    return type;
  }
  if (const RecordType* type = TypeFromFileName(file.path)) return type;
  if (!file.lines.empty()) {
    if (const RecordType* type = TypeFromWidth(file.lines.front().text.size())) return type;
  }
  err << "sstrxk-imp: " << file.path.string()
      << ": neither its name nor its record width tells the record type; give --type\n";
  return nullptr;
}

// Reads `path` and finds its type; nullopt (reported) when either fails.
std::optional<ImpFile> LoadFile(const std::string& path, const std::string& named_type, std::ostream& err) {
  ImpFile file;
  file.path = path;
  std::string error;
  std::optional<std::string> content = ReadWholeFile(file.path, error);
  if (!content) {
    err << "sstrxk-imp: " << path << ": " << error << "\n";
    return std::nullopt;
  }
  file.content = std::move(*content);
  file.lines = SplitRecordLines(file.content);
  file.type = TypeOf(file, named_type, err);
  if (file.type == nullptr) return std::nullopt;
  return file;
}

// The --where conditions for `type`; nullopt (reported) when one is bad.
std::optional<std::vector<FieldCondition>> Conditions(const RecordType& type, const ImpArgs& args,
                                                      std::ostream& err) {
  std::vector<FieldCondition> conditions;
  for (const std::string& where : args.wheres) {
    std::string error;
    if (!ParseCondition(type, where, conditions.emplace_back(), error)) {
      err << "sstrxk-imp: " << error << "\n";
      return std::nullopt;
    }
  }
  return conditions;
}

std::vector<RecordLine> Selected(const ImpFile& file, const std::vector<FieldCondition>& conditions) {
  std::vector<RecordLine> selected;
  for (const RecordLine& line : file.lines) {
    if (MeetsConditions(conditions, SplitFields(*file.type, line.text))) selected.push_back(line);
  }
  return selected;
}

void Write(const Table& table, bool csv, std::ostream& out) {
  if (csv) {
    WriteCsv(table, out);
  } else {
    WriteTextTable(table, out);
  }
}

int Show(const ImpArgs& args, std::ostream& out, std::ostream& err) {
  std::optional<ImpFile> file = LoadFile(args.files[0], args.type, err);
  if (!file) return kImpError;
  std::optional<std::vector<FieldCondition>> conditions = Conditions(*file->type, args, err);
  if (!conditions) return kImpError;
  Table table;
  table.header.emplace_back("#");
  for (const RecordField& field : file->type->fields) table.header.emplace_back(field.name);
  for (const RecordLine& line : Selected(*file, *conditions)) {
    std::vector<std::string>& row = table.rows.emplace_back();
    row.push_back(std::to_string(line.number));
    for (std::string_view field : SplitFields(*file->type, line.text)) row.emplace_back(TrimmedValue(field));
  }
  Write(table, args.csv, out);
  // Shown all the same, cut at the field widths; the note says where to look.
  FileCheck check = CheckRecords(*file->type, file->lines);
  if (check.first_bad != 0) {
    err << "sstrxk-imp: " << check.bad_records << " of " << check.records << " records of " << args.files[0]
        << " are not sound, the first is record " << check.first_bad << ": see sstrxk-imp check\n";
  }
  return kImpOk;
}

int Check(const ImpArgs& args, std::ostream& out, std::ostream& err) {
  std::optional<ImpFile> file = LoadFile(args.files[0], args.type, err);
  if (!file) return kImpError;
  FileCheck check = CheckRecords(*file->type, file->lines);
  if (check.first_bad == 0) {
    out << args.files[0] << ": " << check.records << " " << file->type->code << " records of "
        << RecordWidth(*file->type) << " columns, sound\n";
    return kImpOk;
  }
  out << args.files[0] << ": record " << check.first_bad;
  const char* separator = " ";
  for (const RecordFault& fault : check.first_faults) {
    out << separator << DescribeFault(*file->type, fault);
    separator = "; ";
  }
  out << "\n"
      << args.files[0] << ": " << check.bad_records << " of " << check.records << " " << file->type->code
      << " records are not sound\n";
  return kImpDifferent;
}

const char* ChangeName(ChangeKind kind) {
  switch (kind) {
    case ChangeKind::kRemoved:
      return "removed";
    case ChangeKind::kAdded:
      return "added";
    case ChangeKind::kChanged:
      return "changed";
  }
  return "";
}

std::string RecordNumber(std::size_t number) { return number == 0 ? std::string() : std::to_string(number); }

// One row per added or removed record, one per changed field of a changed
// one: a table a spreadsheet can filter by any column.
Table ChangeTable(const RecordType& type, const std::vector<RecordChange>& changes) {
  Table table;
  table.header = {"change", "old #", "new #"};
  for (const char* name : type.key) table.header.emplace_back(name);
  table.header.insert(table.header.end(), {"field", "old", "new"});
  for (const RecordChange& change : changes) {
    std::vector<std::string> row = {ChangeName(change.kind), RecordNumber(change.old_number),
                                    RecordNumber(change.new_number)};
    row.insert(row.end(), change.key.begin(), change.key.end());
    if (change.fields.empty()) {
      row.insert(row.end(), 3, std::string());
      table.rows.push_back(row);
    }
    for (const FieldChange& field : change.fields) {
      std::vector<std::string>& changed = table.rows.emplace_back(row);
      changed.insert(changed.end(), {type.fields[field.field].name, std::string(field.old_value),
                                     std::string(field.new_value)});
    }
  }
  return table;
}

int Compare(const ImpArgs& args, std::ostream& out, std::ostream& err) {
  std::optional<ImpFile> old_file = LoadFile(args.files[0], args.type, err);
  if (!old_file) return kImpError;
  // Without --type the new file is read as the old one's type, unless its
  // name says it holds another.
  const RecordType* named = TypeFromFileName(args.files[1]);
  if (args.type.empty() && named != nullptr && named != old_file->type) {
    err << "sstrxk-imp: " << args.files[0] << " holds " << old_file->type->code << " records, "
        << args.files[1] << " " << named->code << " records\n";
    return kImpError;
  }
  std::optional<ImpFile> new_file = LoadFile(args.files[1], old_file->type->code, err);
  if (!new_file) return kImpError;
  std::optional<std::vector<FieldCondition>> conditions = Conditions(*old_file->type, args, err);
  if (!conditions) return kImpError;
  std::vector<RecordChange> changes =
      CompareRecords(*old_file->type, Selected(*old_file, *conditions), Selected(*new_file, *conditions));
  if (args.csv) {
    WriteCsv(ChangeTable(*old_file->type, changes), out);
  } else if (!changes.empty()) {
    WriteTextTable(ChangeTable(*old_file->type, changes), out);
  }
  return changes.empty() ? kImpOk : kImpDifferent;
}

}  // namespace

int RunImp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::optional<ImpArgs> parsed = ParseImpArgs(args);
  if (!parsed) return Usage(err);
  switch (parsed->command) {
    case ImpCommand::kHelp:
      out << kUsage;
      return kImpOk;
    case ImpCommand::kVersion:
      out << "sstrxk-imp " SSTRXK_VERSION "\n";
      return kImpOk;
    case ImpCommand::kShow:
      return Show(*parsed, out, err);
    case ImpCommand::kCheck:
      return Check(*parsed, out, err);
    case ImpCommand::kCompare:
      return Compare(*parsed, out, err);
  }
  return Usage(err);
}
