// Doubles into the offset space's integer fields. A client may write any
// speed, altitude or position it likes, and the scripted aircraft carries
// such values on: a plain cast of a double outside the field's range is
// undefined, so every conversion goes through here instead. Out of range
// saturates at the field's limits; not a number gives 0.
#pragma once
#include <limits>
#include <type_traits>

namespace standin {

template <class Int>
Int Saturate(double v) {
  static_assert(std::is_integral_v<Int>);
  constexpr double lo = double(std::numeric_limits<Int>::min());
  // The largest value as a double; for 64-bit fields it rounds up to 2^63,
  // which is then already out of range, hence >= below.
  constexpr double hi = double(std::numeric_limits<Int>::max());
  if (v != v) return 0;
  if (v <= lo) return std::numeric_limits<Int>::min();
  if (v >= hi) return std::numeric_limits<Int>::max();
  return Int(v);
}

}  // namespace standin
