// Line reader over a binary stream with Windows text-mode line ends (see
// text_mode_file.h).
#include "export/balance/text_mode_file.h"

#include <system_error>

TextModeFile::TextModeFile(const std::filesystem::path& path) {
  std::error_code ec;
  // The error_code overload keeps a failing directory check from throwing. A directory leaves
  // open_ false, so every ReadLine returns false at once.
  if (std::filesystem::is_directory(path, ec)) return;
  in_.open(path, std::ios::in | std::ios::binary);
  open_ = in_.is_open();
}

// The text form sets open_ at once, so ReadLine works on any text; on an empty text its first call
// returns false.
TextModeFile::TextModeFile(std::string_view text) : text_(text), from_text_(true), open_(true) {}

int TextModeFile::Get() {
  if (!from_text_) return in_.get();
  // The byte is cast to unsigned char, so a byte 0xFF reads as 255 and cannot be taken for eof
  // (-1).
  return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_++]) : std::char_traits<char>::eof();
}

int TextModeFile::Peek() {
  if (!from_text_) return in_.peek();
  return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : std::char_traits<char>::eof();
}

bool TextModeFile::ReadLine(std::size_t max_chars, std::string& line) {
  line.clear();
  if (!open_) return false;
  // A limit of 0 is taken as 1, so each call reads at least one character and false still means
  // only the end of input.
  if (max_chars == 0) max_chars = 1;
  bool any = false;
  while (line.size() < max_chars) {
    int c = Get();
    if (c == std::char_traits<char>::eof()) break;
    any = true;
    // A CR followed by LF becomes one '\n' that counts as a single character: "a\r\nb" gives
    // "a\n", then "b". A lone CR stays in the line.
    if (c == '\r' && Peek() == '\n') c = Get();
    line.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  // Text from the first NUL on is dropped. `any` still reports a read, so "\0\n" gives an empty
  // line, not the end of input.
  std::size_t zero = line.find('\0');
  if (zero != std::string::npos) line.erase(zero);
  return any;
}
