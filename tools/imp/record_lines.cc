// Records and fields of an interface file (see record_lines.h).
#include "imp/record_lines.h"

#include "base/env.h"

std::vector<RecordLine> SplitRecordLines(std::string_view content) {
  std::vector<RecordLine> lines;
  std::size_t start = 0;
  // The loop stops at the content's end, so a final line end starts no empty record, and empty
  // content gives no records.
  while (start < content.size()) {
    RecordLine line;
    line.number = lines.size() + 1;
    std::size_t feed = content.find('\n', start);
    // With no further LF, the rest of the content is a last record that has no line end.
    if (feed == std::string_view::npos) {
      line.text = content.substr(start);
      line.end = LineEnd::kNone;
      start = content.size();
    } else {
      line.text = content.substr(start, feed - start);
      line.end = LineEnd::kLf;
      // Only the one CR directly before the LF belongs to the line end; any other CR stays in the
      // text for the check to find.
      if (line.text.ends_with('\r')) {
        line.text.remove_suffix(1);
        line.end = LineEnd::kCrLf;
      }
      start = feed + 1;
    }
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string_view> SplitFields(const RecordType& type, std::string_view text) {
  std::vector<std::string_view> fields;
  fields.reserve(type.fields.size());
  std::size_t at = 0;
  for (const RecordField& field : type.fields) {
    // substr shortens a field that runs past the end, and a field starting past the end is empty,
    // yet every field gets a view; for "00001 12" the second field is " 12".
    fields.push_back(at < text.size() ? text.substr(at, field.width) : std::string_view());
    at += field.width;
  }
  return fields;
}

std::string_view TrimmedValue(std::string_view text) {
  // Only blanks are dropped; a field of blanks alone gives an empty value.
  std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string& error) {
  Env& env = CurrentEnv();
  const PathKind kind = env.KindOfPath(path.string());
  std::string content;
  // The path's kind is checked first, so a directory and a missing file each get their own reason.
  if (kind == PathKind::kDirectory) {
    error = "is a directory";
  } else if (kind == PathKind::kNothing) {
    error = "does not exist";
  } else if (!env.ReadFile(path.string(), content)) {
    error = "cannot be read";
  } else {
    return content;
  }
  return std::nullopt;
}
