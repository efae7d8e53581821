// printf-style formatting into a buffer of fixed capacity, as vsnprintf does
// it, with a fast path for the conversions every interface record is made
// of: "%s", "%-Ns" and "%Ns" (a text left- or right-aligned in N characters)
// and "%%". A format with any other conversion goes to vsnprintf as a whole.
// Records are formatted once per row, and vsnprintf parses its format and
// walks its stream machinery for every field of every row.
#ifndef SSTRXK_BASE_FORMAT_TEXT_H_
#define SSTRXK_BASE_FORMAT_TEXT_H_

#include <cstdarg>
#include <cstddef>

// Writes at most capacity-1 bytes of the formatted text and a terminating
// zero byte into `out` (nothing when capacity is 0): what
// vsnprintf(out, capacity, format, args) writes.
void FormatText(char* out, std::size_t capacity, const char* format, va_list args);

#endif  // SSTRXK_BASE_FORMAT_TEXT_H_
