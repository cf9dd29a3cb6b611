// Writer exports of the aircraft's position and flight state: queued at once,
// in the simulator's fixed-point forms (link/writers_encoding.h). Each call
// queues all its records or none (then 1).
#include <cstring>

#include "link/state_cache.h"
#include "link/writers_encoding.h"
#include "link/zq_exports.h"

using namespace zq;
using namespace zq::writers;

namespace {

// The value exactly 99.0, bit for bit, chooses the airspeed form of fsWritePos.
bool IsAirspeedSelector(const double* selector) {
  const double ninetyNine = 99.0;
  return std::memcmp(selector, &ninetyNine, sizeof ninetyNine) == 0;
}

}  // namespace

ZQ_EXPORT int32_t fsWriteLatLon(const double* latDeg, const double* lonDeg) {
  if (!fsLinked) return 2;
  const Fixed64 lat = Latitude(*latDeg), lon = Longitude(*lonDeg);
  const uint32_t words[4] = {lat.low, lat.high, lon.low, lon.high};
  return commands::WriteBatch().Add(0x0560, words).Queue();
}

// Pitch and bank go as 0 in both forms.
ZQ_EXPORT int32_t fsWritePos(const double* latDeg, const double* lonDeg, const double* altFeet,
                             const double* headingDeg, const double* speed,
                             const double* selector) {
  if (!fsLinked) return 2;
  const PositionBlock pos = Position(*latDeg, *lonDeg, *altFeet, 0, 0, *headingDeg);
  if (IsAirspeedSelector(selector)) {
    const uint32_t ias = Low32(*speed) << 7;  // knots x 128
    return commands::WriteBatch().Add(0x0560, pos).Add(0x02BC, ias).Queue();
  }
  struct {
    uint32_t speed, selector;
    PositionBlock pos;
  } withPreset{Low32(*speed), Low32(*selector), pos};
  static_assert(sizeof withPreset == 44);
  return commands::WriteBatch().Add(0x0558, withPreset).Queue();
}

ZQ_EXPORT int32_t fsWriteData(const double* latDeg, const double* lonDeg, const double* altFeet,
                              const double* headingDeg, const double* pitchDeg,
                              const double* bankDeg, const double* iasKt, const double* tasKt,
                              const double* groundSpeedKt, const double* vsFpm,
                              const double* radioAltFeet, const double* mach, int32_t, int32_t) {
  if (!fsLinked) return 2;
  const PositionBlock pos = Position(*latDeg, *lonDeg, *altFeet, *pitchDeg, *bankDeg, *headingDeg);
  // Ground speed, true airspeed, then the low two bytes of the indicated airspeed.
  uint8_t speeds[10];
  const uint32_t gs = GroundSpeed(*groundSpeedKt), tas = Airspeed(*tasKt), ias = Airspeed(*iasKt);
  std::memcpy(speeds, &gs, 4);
  std::memcpy(speeds + 4, &tas, 4);
  std::memcpy(speeds + 8, &ias, 2);
  const uint16_t vs = VerticalSpeed(*vsFpm), machWord = Mach(*mach);
  const double vsFps = VerticalSpeedFps(*vsFpm);
  const uint32_t ra = RadioAltitude(*radioAltFeet);
  const int32_t r = commands::WriteBatch()
                        .Add(0x0560, pos)
                        .Add(0x02B4, sizeof speeds, speeds)
                        .Add(0x02C8, vs)
                        .Add(0x31A0, vsFps)
                        .Add(0x11C6, machWord)
                        .Add(0x31E4, ra)
                        .Queue();
  if (r != 0) return r;
  // Getters see the values sent until the next poll fetches the simulator's.
  SetCacheValue<PositionBlock, 93, 0x0560>(pos);
  SetCacheValue<uint32_t, 23, 0x02B4>(gs);
  SetCacheValue<uint32_t, 23, 0x02B8>(tas);
  SetCacheValue<uint16_t, 23, 0x02BC>(uint16_t(ias));
  SetCacheValue<uint16_t, 23, 0x02C8>(vs);
  SetCacheValue<double, 23, 0x31A0>(vsFps);
  SetCacheValue<uint16_t, 63, 0x11C6>(machWord);
  SetCacheValue<uint32_t, 23, 0x31E4>(ra);
  return 0;
}
