// Folding values into a 64-bit key, for the caches that keep a display
// list (or a piece of one) while what it was made from is unchanged: equal
// inputs give equal keys, and a change in any one of them almost surely
// another key.
#pragma once

#include <cstdint>
#include <cstring>

inline uint64_t HashMix(uint64_t h, uint64_t v) {
  h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
  return h * 0xFF51AFD7ED558CCDull;
}

// The bytes of a value of at most 8 bytes (a number of any type) as one
// key word, the rest zero: equal bit patterns give equal words.
template <class T>
uint64_t HashBits(T v) {
  static_assert(sizeof(T) <= sizeof(uint64_t));
  uint64_t b = 0;
  std::memcpy(&b, &v, sizeof v);
  return b;
}
