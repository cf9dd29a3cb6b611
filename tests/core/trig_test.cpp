/*
 * Checks sine and cosine of angles in degrees, and a two-argument arctangent that returns radians,
 * against exact doubles. The expected values depend on the shortened pi, so changing that constant
 * breaks these rows.
 */
#include "app/core/trig.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {

// Values with the fifteen-digit pi; the full-precision pi would give
// MySin(180) = 1.22e-16 and MyCos(90) = 6.1e-17.
TEST(Trig, DegreesWithTheFifteenDigitPi) {
  struct Row {
    const char* name;
    double (*fn)(double);
    double deg, want;
  };
  // At 180 degrees the shortened pi falls about 3.23e-15 short of the real one, and the sine
  // returns that gap; the cosine at 90 shows half of it.
  const Row rows[] = {
      {"sin 90", MySin, 90, 1.0},
      {"cos 0", MyCos, 0, 1.0},
      {"sin 30", MySin, 30, 0.49999999999999956},
      {"sin 180 is not zero", MySin, 180, 3.2310891488651735e-15},
      {"cos 90 is not zero", MyCos, 90, 1.6155445744325867e-15},
      {"sin -90", MySin, -90, -1.0},
      {"sin 450 taken as it is", MySin, 450, 1.0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_DOUBLE_EQ(r.fn(r.deg), r.want);
  }
}

TEST(Trig, ATan2Quadrants) {
  struct Row {
    const char* name;
    double y, x, want;
  };
  // Arguments go y first. For y 1, x -1 the plain arctangent is -0.7854, and adding pi gives
  // 2.3562.
  const Row rows[] = {
      {"up", 1, 0, 1.570796326794895},
      {"down", -1, 0, -1.570796326794895},
      {"second quadrant", 1, -1, 2.3561944901923417},
      {"third quadrant", -1, -1, -2.3561944901923417},
      {"origin", 0, 0, 0},
      {"right", 0, 5, 0},
      {"first quadrant", 1, 1, std::atan(1.0)},
      // Straight back: the wind-drift caller needs 180 degrees here.
      {"left on the axis", 0, -3, 3.14159265358979},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_DOUBLE_EQ(aTan2(r.y, r.x), r.want);
  }
}

}  // namespace
