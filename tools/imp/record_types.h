// The record types an interface file can hold, as sstrxk-imp knows them:
// each type's code (the exporter's type argument), the file names the
// exporter writes it under, its field list (the same list the exporter
// formats its records from) and the fields that identify a record when two
// files are compared.
#ifndef SSTRXK_TOOLS_IMP_RECORD_TYPES_H_
#define SSTRXK_TOOLS_IMP_RECORD_TYPES_H_

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/fixed_record.h"

struct RecordType {
  const char* code;                     // "MND", "20P", ...
  std::span<const RecordField> fields;  // in record order
  const char* file_stem;                // the file's lower-case name without "_upd" and ".imp"
  std::span<const char* const> key;     // names of the fields that identify a record
};

// Every type, in the order the exporter's usage lists them.
std::span<const RecordType> RecordTypes();

// The type of `code` (any letter case); nullptr when there is none.
const RecordType* FindRecordType(std::string_view code);

// Columns of a record of `type`, the closing "x" included, line end excluded.
std::size_t RecordWidth(const RecordType& type);

// The index of the field called `name` in `type`; nullopt when it has none.
std::optional<std::size_t> FieldIndex(const RecordType& type, std::string_view name);

// The type the exporter writes under the file name of `path` ("mndstamm.imp",
// "idstamm_upd.imp"; letter case does not matter, as on Windows); nullptr
// for any other name.
const RecordType* TypeFromFileName(const std::filesystem::path& path);

// The type whose records are `width` columns wide; nullptr when none is.
const RecordType* TypeFromWidth(std::size_t width);

#endif  // SSTRXK_TOOLS_IMP_RECORD_TYPES_H_
