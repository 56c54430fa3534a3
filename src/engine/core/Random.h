#pragma once

#include <cstdint>

namespace engine {

// The one generator of chance; seeded, so the same inputs give the same run.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint64_t Next();
  // In [min, max), or min when the range is empty.
  int Range(int min, int max);
  // In [min, max].
  float Range(float min, float max);
  // In [0, 1].
  float Value();

 private:
  uint64_t state_[4] = {};
};

}  // namespace engine
