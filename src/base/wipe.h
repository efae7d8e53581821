// Overwriting secrets (the deciphered password, texts that carry it) with
// zero bytes before their memory is given back or kept: through a volatile
// pointer, so that the compiler cannot drop the writes to memory that is
// about to go out of use.
#ifndef SSTRXK_BASE_WIPE_H_
#define SSTRXK_BASE_WIPE_H_

#include <cstddef>
#include <string>

inline void WipeBytes(void* data, std::size_t size) {
  volatile unsigned char* bytes = static_cast<volatile unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) bytes[i] = 0;
}

// The whole buffer, not only the text: a text that was longer before may
// have left its bytes behind the current end.
inline void WipeString(std::string& text) {
  text.resize(text.capacity());
  WipeBytes(text.data(), text.size());
  text.clear();
}

#endif  // SSTRXK_BASE_WIPE_H_
