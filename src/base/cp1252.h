// Character set conversion between Windows-1252 and UTF-8. The program, its
// statement texts and its interface files use single-byte Windows-1252; the
// embedded database's schema files hold texts in UTF-8, and so does a
// terminal in a UTF-8 locale. The embedded database converts at its
// boundary, as an Oracle client with a Windows-1252 client character set
// would: a character that Windows-1252 cannot hold, and every byte that is
// not part of a valid UTF-8 sequence, arrives as "?".
#ifndef SSTRXK_BASE_CP1252_H_
#define SSTRXK_BASE_CP1252_H_

#include <string>
#include <string_view>

// What becomes of the five bytes that Windows-1252 leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) in UTF-8.
enum class UndefinedBytes {
  // The control characters of the same number, as Windows converts them, so
  // that they survive a round trip (the database's texts).
  kControlCharacters,
  // U+FFFD, the replacement character: for text shown to a person, where a
  // C1 control character could be taken for a terminal control sequence.
  kReplacementCharacter,
};

// True for the five bytes that Windows-1252 leaves undefined.
bool IsUndefinedInCp1252(unsigned char byte);

// Windows-1252 bytes to UTF-8.
std::string Cp1252ToUtf8(std::string_view cp1252,
                         UndefinedBytes undefined = UndefinedBytes::kControlCharacters);

// UTF-8 to Windows-1252. Characters outside Windows-1252 become "?", and so
// does each byte of an invalid, overlong or cut-off sequence.
std::string Utf8ToCp1252(std::string_view utf8);

// Utf8ToCp1252 appended to `out`.
void AppendUtf8AsCp1252(std::string_view utf8, std::string& out);

#endif  // SSTRXK_BASE_CP1252_H_
