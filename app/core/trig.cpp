#include "app/core/trig.h"

#include <cmath>

// Multiply first, then divide: the order changes the last bit.
double MySin(double degrees) {
  return std::sin(degrees * kPi / 180);
}
double MyCos(double degrees) {
  return std::cos(degrees * kPi / 180);
}

double aTan2(double y, double x) {
  if (x > 0) return std::atan(y / x);
  if (x < 0 && y > 0) return std::atan(y / x) + kPi;
  if (x == 0 && y > 0) return kPi / 2;
  if (x < 0 && y < 0) return std::atan(y / x) - kPi;
  if (x == 0 && y < 0) return -kPi / 2;
  if (x < 0) return kPi;  // y = 0: straight back (wind drift of 180 degrees)
  return 0;               // the origin, or NaN input
}
