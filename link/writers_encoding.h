// The simulator's fixed-point forms of the values the writers put, from the
// caller's units. Every product is evaluated left to right in double
// precision with the constants as given (several are single-precision values
// widened), so the words come out exactly as the simulator side expects.
#pragma once
#include <cmath>
#include <cstdint>

#include "link/commands_records.h"

namespace zq::writers {

using commands::Low16;
using commands::Low32;
using commands::Whole;

// A 64-bit fixed-point value with 32 fractional bits: the high word is the
// whole number at or below the value (kept to 32 bits, so the longitude 180
// wraps to -180, the same meridian), the low word the fraction, never
// negative: -3.3 gives high -4 and low 0.7 x 2^32.
struct Fixed64 {
  uint32_t low;
  uint32_t high;
};
inline Fixed64 FixedPoint(double units) {
  const double whole = std::floor(units);
  return {Low32((units - whole) * 4294967296.0), Low32(whole)};
}

// 111130.55555555556 units per degree of latitude.
inline Fixed64 Latitude(double deg) { return FixedPoint(deg * 0.022222222222222223 * 5000875.0); }
// 2^32 units per turn of longitude.
inline Fixed64 Longitude(double deg) { return FixedPoint(deg * 0.011111111111111112 * 1073741824.0); }
// Metres (1/3.281 per foot).
inline Fixed64 Altitude(double feet) { return FixedPoint(feet * 0.304785135876431); }

// 2^32/360 per degree; pitch and bank with the sign inverted.
inline uint32_t PitchOrBank(double deg) { return Low32(deg * 268435456.0 * -0.044444444444444446); }
inline uint32_t Heading(double deg) { return Low32(deg * 268435456.0 * 0.044444444444444446); }

// Knots x 128, through the single-precision 1.8 and 5/18: the factor is
// 127.99999999999999, so 250 kt gives 31999.
inline uint32_t Airspeed(double kt) { return Low32(kt * 1.7999999523162842 * 0.2777777851363761 * 256); }
// Metres per second x 65536.
inline uint32_t GroundSpeed(double kt) {
  return Low32(kt * 0.0002777777777777778 * 1851.8744855851949 * 65536);
}
// Metres per second x 256, and in feet per second as a Double.
inline uint16_t VerticalSpeed(double fpm) { return Low16(fpm * 1.3004799583846414); }
inline double VerticalSpeedFps(double fpm) { return fpm * 0.016666666666666666; }
inline uint16_t Mach(double m) { return Low16(m * 20480); }
// Metres x 65536.
inline uint32_t RadioAltitude(double feet) { return Low32(feet * 0.304785135876431 * 65536); }
// 16384 = 100 % (single 163.83 per percent).
inline uint16_t EnginePercent(double pct) { return Low16(pct * 163.8300018310547); }
// Simulator units (single 19.06 per degree).
inline uint16_t ExhaustTemperature(double deg) { return Low16(deg * 19.059999465942383); }
// Degrees Celsius x 256.
inline uint16_t AirTemperature(double c) { return Low16(c * 256); }

// The nine words of the position block at 0x0560.
struct PositionBlock {
  uint32_t latLow, latHigh, lonLow, lonHigh, altLow, altHigh, pitch, bank, heading;
};
static_assert(sizeof(PositionBlock) == 36);

inline PositionBlock Position(double lat, double lon, double altFeet, double pitch, double bank,
                              double heading) {
  const Fixed64 la = Latitude(lat), lo = Longitude(lon), al = Altitude(altFeet);
  return {la.low, la.high, lo.low, lo.high, al.low, al.high, PitchOrBank(pitch), PitchOrBank(bank),
          Heading(heading)};
}

}  // namespace zq::writers
