// Shared by the fuzz targets: the readers are fed each input from memory.
#ifndef SSTRXK_FUZZ_FUZZ_CHECK_H_
#define SSTRXK_FUZZ_FUZZ_CHECK_H_

// Stops the run as a crash: a reader broke one of its promises.
inline void FuzzCheck(bool ok) {
  if (!ok) __builtin_trap();
}

#endif  // SSTRXK_FUZZ_FUZZ_CHECK_H_
