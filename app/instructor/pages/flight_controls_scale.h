// The scales of the flight-controls diagram.
#pragma once

// Control deflections are drawn with 50 units for 16484 (not 16384) raw
// units, so a full deflection stays just inside the scale's end mark.
inline constexpr double kDeflectionFull = 16484;
inline double Deflection(double raw) {
  return raw * 50 / kDeflectionFull;
}

// A throttle axis input (raw 16-bit value as read, 0..65535 or signed) on
// 0..16384: values above 16384 count from 65535 downwards; 8192 (raw 0)
// means no axis.
inline double ThrottleInput(double raw) {
  if (raw > 16384) raw -= 65535;
  return (raw + 16384) / 2;
}

// From simulator version 8 the trim values are unsigned 16-bit words:
// above 30000 they are negative.
inline double SignedTrim(double raw) {
  return raw > 30000 ? raw - 65536 : raw;
}

// Brake full scale and the PARK warning: below version 8 the left brake
// above 30000 of 32766; from version 8 the parking brake above 2000 of 16383.
struct BrakeScale {
  double fullScale;
  bool park;
};
inline BrakeScale BrakeScaleOf(double simVersion, double leftBrake, double parkingBrake) {
  if (simVersion < 8) return {32766, leftBrake > 30000};
  return {16383, parkingBrake > 2000};
}
