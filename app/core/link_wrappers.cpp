#include "app/core/link_wrappers.h"

#include "app/core/link_api.h"
#include "app/core/aircraft_state.h"

namespace {

// A write with the link down goes nowhere: counted, so that the press that
// asked for it can say so.
bool Dropped() {
  if (FsConnected) return false;
  ++LinkCallsDropped;
  return true;
}

}  // namespace

int16_t LinkReadI(int32_t offset, int16_t& value) {
  if (!FsConnected) return 0;
  return static_cast<int16_t>(zq::fsReadI(offset, value));
}

int16_t LinkReadB(int32_t offset, int16_t& value) {
  if (!FsConnected) return 0;
  return static_cast<int16_t>(zq::fsReadB(offset, value));
}

int16_t LinkWriteI(int32_t offset, int16_t value) {
  if (Dropped()) return 0;
  return static_cast<int16_t>(zq::fsWriteI(offset, value));
}

int16_t LinkWriteL(int32_t offset, int32_t value) {
  if (Dropped()) return 0;
  return static_cast<int16_t>(zq::fsWriteL(offset, value));
}

int16_t LinkWriteB(int32_t offset, uint8_t value) {
  if (Dropped()) return 0;
  return static_cast<int16_t>(zq::fsWriteB(offset, value));
}

int16_t LinkWriteD(int32_t offset, double value) {
  if (Dropped()) return 0;
  return static_cast<int16_t>(zq::fsWriteD(offset, value));
}

int16_t LinkRequest(int32_t unused) {
  if (!FsConnected) return 0;
  return static_cast<int16_t>(zq::fsRequest(unused));
}

void WriteLatLon(double lat, double lon) {
  if (Dropped()) return;
  zq::fsWriteLatLon(lat, lon);
}

void WritePosition(double lat, double lon, double altFeet, double heading, double speed,
                   double selector) {
  if (Dropped()) return;
  zq::fsWritePos(lat, lon, altFeet, heading, speed, selector);
}
