// Formatting into fixed buffers (see format_text.h).
#include "base/format_text.h"

#include <cstdio>
#include <cstring>

namespace {

// One conversion of the fast path: a text, its alignment and its width.
struct TextConversion {
  bool left = false;
  std::size_t width = 0;
  const char* end = nullptr;  // the character after the "s"
};

// Reads "%[-][width]s" at `at` (the "%"). False for any other conversion.
bool ReadTextConversion(const char* at, TextConversion& conversion) {
  const char* p = at + 1;
  if (*p == '-') {
    conversion.left = true;
    ++p;
  }
  if (*p == '0') return false;  // a flag for numbers; leave it to vsnprintf
  std::size_t width = 0;
  while (*p >= '0' && *p <= '9') {
    width = width * 10 + static_cast<std::size_t>(*p - '0');
    if (width > 100000) return false;
    ++p;
  }
  if (*p != 's') return false;
  conversion.width = width;
  conversion.end = p + 1;
  return true;
}

// Appends to the output, dropping what goes beyond its capacity.
class Output {
 public:
  Output(char* out, std::size_t capacity) : out_(out), room_(capacity - 1) {}
  void Append(const char* text, std::size_t n) {
    if (n > room_) n = room_;
    std::memcpy(out_, text, n);
    out_ += n;
    room_ -= n;
  }
  void Fill(std::size_t n) {
    if (n > room_) n = room_;
    std::memset(out_, ' ', n);
    out_ += n;
    room_ -= n;
  }
  void Finish() { *out_ = '\0'; }

 private:
  char* out_;
  std::size_t room_;
};

}  // namespace

void FormatText(char* out, std::size_t capacity, const char* format, va_list args) {
  // The arguments from the start, for vsnprintf when a conversion other than
  // a text turns up.
  va_list from_start;
  va_copy(from_start, args);
  if (capacity == 0) {
    std::vsnprintf(out, capacity, format, from_start);
    va_end(from_start);
    return;
  }
  Output output(out, capacity);
  const char* p = format;
  while (*p != '\0') {
    const char* percent = std::strchr(p, '%');
    if (percent == nullptr) {
      output.Append(p, std::strlen(p));
      break;
    }
    output.Append(p, static_cast<std::size_t>(percent - p));
    if (percent[1] == '%') {
      output.Append("%", 1);
      p = percent + 2;
      continue;
    }
    TextConversion conversion;
    if (!ReadTextConversion(percent, conversion)) {
      std::vsnprintf(out, capacity, format, from_start);
      va_end(from_start);
      return;
    }
    const char* text = va_arg(args, const char*);
    if (text == nullptr) text = "(null)";  // as glibc prints it
    std::size_t n = std::strlen(text);
    std::size_t fill = conversion.width > n ? conversion.width - n : 0;
    if (!conversion.left) output.Fill(fill);
    output.Append(text, n);
    if (conversion.left) output.Fill(fill);
    p = conversion.end;
  }
  output.Finish();
  va_end(from_start);
}
