/*
 * Reads and exchange requests test FsConnected alone, while the writes pass through Dropped, which
 * also asks whether the work behind the write still owns the link. A refused write returns 0 just
 * as a completed one does, so the status cannot tell a caller that nothing was sent.
 */
#include "app/core/link_wrappers.h"

#include "app/core/aircraft_state.h"
#include "app/core/link_api.h"
#include "app/core/link_work.h"

namespace {

// A write with the link down goes nowhere: counted, so that the press that
// asked for it can say so. One of work begun on a lost link goes nowhere
// either (link_work.h).
bool Dropped(int32_t offset, const char* call) {
  // Ownership is asked only while the link is up, and a refusal here is not added to
  // LinkCallsDropped, which counts link-down writes alone.
  if (FsConnected) return !LinkWriteOwned(offset, call);
  ++LinkCallsDropped;
  return true;
}

// The position writers' records start at the latitude.
constexpr int32_t kPositionAt = 0x0560;
// setAPHdg takes no offset, so this one serves only to name the write's place in the ownership
// check.
constexpr int32_t kApHeadingAt = 0x07CC;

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
  if (Dropped(offset, "fsWriteI")) return 0;
  return static_cast<int16_t>(zq::fsWriteI(offset, value));
}

int16_t LinkWriteL(int32_t offset, int32_t value) {
  if (Dropped(offset, "fsWriteL")) return 0;
  return static_cast<int16_t>(zq::fsWriteL(offset, value));
}

int16_t LinkWriteB(int32_t offset, uint8_t value) {
  if (Dropped(offset, "fsWriteB")) return 0;
  return static_cast<int16_t>(zq::fsWriteB(offset, value));
}

int16_t LinkWriteD(int32_t offset, double value) {
  if (Dropped(offset, "fsWriteD")) return 0;
  return static_cast<int16_t>(zq::fsWriteD(offset, value));
}

int16_t LinkRequest(int32_t unused) {
  if (!FsConnected) return 0;
  return static_cast<int16_t>(zq::fsRequest(unused));
}

void WriteLatLon(double lat, double lon) {
  if (Dropped(kPositionAt, "fsWriteLatLon")) return;
  zq::fsWriteLatLon(lat, lon);
}

// The ownership test is made once, at the record's first offset, so position, altitude, heading
// and speed are sent or refused together.
void WritePosition(double lat, double lon, double altFeet, double heading, double speed,
                   double selector) {
  if (Dropped(kPositionAt, "fsWritePos")) return;
  zq::fsWritePos(lat, lon, altFeet, heading, speed, selector);
}

int16_t LinkWriteF(int32_t offset, double value) {
  if (Dropped(offset, "fsWriteF")) return 0;
  return static_cast<int16_t>(zq::fsWriteF(offset, value));
}

int16_t LinkSetApHeading(double heading) {
  if (Dropped(kApHeadingAt, "setAPHdg")) return 0;
  return static_cast<int16_t>(zq::setAPHdg(heading));
}
