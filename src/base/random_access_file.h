// RandomAccessFile: a file read at any offset, as the platform layer hands
// it out (Env::OpenRandomAccessFile): what a writer copies back from the
// file it is writing.
#ifndef SSTRXK_BASE_RANDOM_ACCESS_FILE_H_
#define SSTRXK_BASE_RANDOM_ACCESS_FILE_H_

#include <cstddef>
#include <cstdint>

class RandomAccessFile {
 public:
  virtual ~RandomAccessFile() = default;
  // Reads `length` bytes from `offset` into `out`; false unless all of them
  // were read. What the file held when the call began is read, not an
  // earlier buffered copy.
  virtual bool Read(std::uint64_t offset, std::size_t length, char* out) = 0;
};

#endif  // SSTRXK_BASE_RANDOM_ACCESS_FILE_H_
