// The world's one random generator. Its own algorithm and mappings (not <random>'s
// distributions, which differ between standard libraries) keep a seeded run byte-for-byte
// reproducible everywhere.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 1) { reseed(seed); }

  void reseed(uint64_t seed);
  uint64_t seed() const { return seed_; }

  // A whole number from a to b, both included (either order).
  int irandom_range(int a, int b);
  // A whole number from 0 to n, both included.
  int irandom(int n) { return irandom_range(0, n); }
  // A real in [lo, hi).
  double random_range(double lo, double hi);
  // A real in [0, n).
  double random(double n) { return random_range(0, n); }

  template <class T>
  T choose(std::initializer_list<T> options) {
    const int i = irandom_range(0, static_cast<int>(options.size()) - 1);
    return *(options.begin() + i);
  }
  template <class T>
  T choose(std::span<const T> options) {
    return options[irandom_range(0, static_cast<int>(options.size()) - 1)];
  }

  uint64_t next();

 private:
  uint64_t seed_ = 1;
  uint64_t s_[4] = {};
};

// An unpredictable seed for starts without --seed.
uint64_t unpredictable_seed();

}  // namespace engine
