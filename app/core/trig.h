// Trigonometry in degrees and the OpenGL error poll.
//
// Angles use pi as the fifteen-digit 3.14159265358979 throughout, so results
// differ from exact trigonometry in the fifteenth decimal (MySin(180) is
// about 3.2e-15, not 1.2e-16). Stored data and tests depend on that.
#pragma once

inline constexpr double kPi = 3.14159265358979;

// Sine and cosine of an angle in degrees (any sign or size, no reduction).
double MySin(double degrees);
double MyCos(double degrees);
// Four-quadrant arctangent of the point (x, y) in radians, in -kPi..kPi.
double aTan2(double y, double x);
