// Pseudo-random numbers for the generated benchmark database. SplitMix64
// rather than the standard distributions, whose results differ between
// standard libraries: one seed gives the same database everywhere.
#ifndef SSTRXK_BENCH_BENCHGEN_RANDOM_H_
#define SSTRXK_BENCH_BENCHGEN_RANDOM_H_

#include <cstddef>
#include <cstdint>

class Random {
 public:
  // A stream of its own for each (seed, stream) pair, so that the system
  // schema and every client schema draw independently of each other.
  Random(std::uint64_t seed, std::uint64_t stream) : state_(seed * 0x9E3779B97F4A7C15ULL + stream) { Next(); }

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }

  // A number from 0 to n-1; n > 0.
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  // A number from lo to hi, both included.
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  // True in `percent` of the calls.
  bool Chance(int percent) { return Below(100) < percent; }

  template <typename T, std::size_t N>
  const T& Pick(const T (&items)[N]) {
    return items[Below(static_cast<int>(N))];
  }

 private:
  std::uint64_t state_;
};

#endif  // SSTRXK_BENCH_BENCHGEN_RANDOM_H_
