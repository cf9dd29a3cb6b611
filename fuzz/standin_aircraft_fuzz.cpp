// The stand-in's scripted aircraft against any writes a client can make: a
// series of (offset, bytes, seconds to fly) steps into the offset space,
// each answered as a simulator would, then flown and published. Run under
// UBSan, every double that becomes an integer field is checked; the
// published position stays on the globe.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "standin/aircraft.h"
#include "standin/offset_space.h"

namespace {

// Offsets a client's write may hit, so that most steps reach the aircraft.
constexpr uint32_t kTargets[] = {0x0558, 0x055C, 0x0560, 0x0568, 0x0570, 0x0578, 0x057C,
                                 0x0580, 0x02BC, 0x02C8, 0x0262, 0x05DC, 0x0C1A, 0x0B74,
                                 0x0B7C, 0x0B94, 0x1244, 0x125C};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One space for the run, put back to zeros each time (copying into it
  // keeps its pages; a fresh 128 KB each time would cost most of the run).
  static const standin::OffsetSpace zeros;
  static standin::OffsetSpace space;
  space = zeros;
  standin::ScriptedAircraft aircraft;
  if (size > 0 && (data[0] & 1)) aircraft.StartDemo(47.0, 8.0, 10.0);
  aircraft.Publish(space);
  size_t at = 1;
  // Step: target index, length (1..16), flying time (0..63 s), bytes.
  while (at + 3 <= size) {
    const uint32_t offset = kTargets[data[at] % (sizeof kTargets / sizeof kTargets[0])] +
                            (data[at] >> 5);
    const uint32_t length = 1u + (data[at + 1] & 15u);
    const double seconds = data[at + 2] & 63;
    at += 3;
    if (at + length > size) break;
    space.Write(offset, length, data + at);
    aircraft.OnWrite(space, offset, length);
    at += length;
    aircraft.Advance(seconds);
    aircraft.Publish(space);
    const double lat = standin::enc::GetFixed64(space, 0x0560) / standin::enc::kLatUnitsPerDeg;
    const double lon = standin::enc::GetFixed64(space, 0x0568) / standin::enc::kLonUnitsPerDeg;
    if (!(std::fabs(lat) <= 90.0 + 1e-6) || !(std::fabs(lon) <= 180.0 + 1e-6)) std::abort();
  }
  return 0;
}
