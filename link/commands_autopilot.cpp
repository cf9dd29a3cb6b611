// Command exports: autopilot selections and switches, the mode words of the
// family's cockpit programs, throttle and thrust-limit words, and the fix,
// waypoint and override blocks.
//
// Staged commands keep their values in the poll's staging table and go with
// the next fsReadData (which keeps them pending across a failed exchange);
// queued commands put their records into the request block at once, for the
// next exchange of any kind. Neither waits for an exchange.
#include <cstring>

#include "link/commands_records.h"
#include "link/state_cache.h"
#include "link/zq_exports.h"

using namespace zq;
using namespace zq::commands;

namespace {

// Staged-command rows of the poll (see link/poll_state.h).
enum Row : int {
  kRowHeading = 77, kRowHdgControls = 78, kRowAltControls = 79, kRowN1Limits = 80,
  kRowWaypoint = 81, kRowFix = 82, kRowThrottle = 83, kRowFlags = 84, kRowVS = 85, kRowIAS = 86,
  kRowMach = 87, kRowAltitude = 88, kRowModes = 92,
};

// The 24-byte controls record: argument 1's eight bytes, then seven words
// (arguments 2 and 3 in one, 4 to 8 in 1/256 units, 7 and 8 crossed), 9 and 10.
Bytes<24> ControlsRecord(const double* a1, double a2, double a3, double a4, double a5, double a6,
                         double a7, double a8, double a9, double a10) {
  Bytes<24> b;
  b.PutRaw(a1, 8)
      .Put(Low16(a3 * 256 + a2))
      .Put(Low16(a4 * 256))
      .Put(Low16(a5 * 256))
      .Put(Low16(a6 * 256))
      .Put(Low16(a8 * 256))
      .Put(Low16(a7 * 256))
      .Put(Low16(a9))
      .Put(Low16(a10));
  return b;
}

// A staged block that the getters also see at once: its bytes go into the
// cache slot of the read of the same offsets and into the staging table.
template <unsigned N>
void StageShown(int row, Slot slot, const Bytes<N>& b) {
  std::memcpy(SlotData(slot), b.data, N);
  Stage(row, b);
}

// One 4-byte record of the integer part.
int32_t QueueWhole(uint32_t offset, double v) {
  const uint32_t w = Low32(v);
  return WriteBatch().Add(offset, w).Queue();
}

}  // namespace

// ---- Staged -----------------------------------------------------------------------------

// 1/360.088 of the 16-bit circle per degree.
ZQ_EXPORT int32_t setAPHdg(const double* headingDeg) {
  if (!fsLinked) return 2;
  Stage(kRowHeading, Bytes<4>().Put(Low32(*headingDeg * 0.0027770988334625494 * 65536)));
  return 0;
}

// Metres x 65536 (0.3048005 m per foot); 0x07D8 gets 0 ahead of it.
ZQ_EXPORT int32_t setAPAlt(const int32_t* altitudeFeet) {
  if (!fsLinked) return 2;
  const double feet = uint32_t(*altitudeFeet);
  Stage(kRowAltitude, Bytes<4>().Put(Low32(feet * 0.30480054766562403 * 65536)));
  return 0;
}

// 0x07EC gets 1 ahead of it.
ZQ_EXPORT int32_t setAPVS(const int16_t* feetPerMinute) {
  if (!fsLinked) return 2;
  Stage(kRowVS, Bytes<2>().Put(*feetPerMinute));
  return 0;
}

ZQ_EXPORT int32_t setAPIAS(const double* knots) {
  if (!fsLinked) return 2;
  Stage(kRowIAS, Bytes<4>().Put(Low32(*knots)));
  return 0;
}

// Mach x 65535 (not 65536).
ZQ_EXPORT int32_t setAPMach(const double* mach) {
  if (!fsLinked) return 2;
  Stage(kRowMach, Bytes<4>().Put(Low32(*mach * 65535)));
  return 0;
}

ZQ_EXPORT int32_t setAPFlags(const uint8_t* flags) {
  if (!fsLinked) return 2;
  Stage(kRowFlags, Bytes<1>().Put(*flags));
  return 0;
}

ZQ_EXPORT int32_t myAPHdgControls(const double* a1, const double* a2, const double* a3,
                                  const double* a4, const double* a5, const double* a6,
                                  const double* a7, const double* a8, const double* a9,
                                  const double* a10) {
  if (!fsLinked) return 2;
  Stage(kRowHdgControls, ControlsRecord(a1, *a2, *a3, *a4, *a5, *a6, *a7, *a8, *a9, *a10));
  return 0;
}

ZQ_EXPORT int32_t myAPAltControls(const double* a1, const double* a2, const double* a3,
                                  const double* a4, const double* a5, const double* a6,
                                  const double* a7, const double* a8, const double* a9,
                                  const double* a10) {
  if (!fsLinked) return 2;
  Stage(kRowAltControls, ControlsRecord(a1, *a2, *a3, *a4, *a5, *a6, *a7, *a8, *a9, *a10));
  return 0;
}

ZQ_EXPORT int32_t fsAPModesSet(const double* m1, const double* m2, const double* m3) {
  if (!fsLinked) return 2;
  Stage(kRowModes, Bytes<6>().Put(Low16(*m1)).Put(Low16(*m2)).Put(Low16(*m3)));
  return 0;
}

// No link test: staged even while unlinked; a connection made since drops
// it (ForgetStagedWrites), so only one staged on the connection is sent.
ZQ_EXPORT int32_t fsN1LimitsSet(const int16_t* limit1, const int16_t* limit2) {
  Stage(kRowN1Limits, Bytes<4>().Put(*limit1).Put(*limit2));
  return 0;
}

// 16383 is full forward travel (single 163.83 per percent); a reverse lever
// gives the word's negative pattern. Returns the word.
ZQ_EXPORT int32_t fsThrottleSet(const double* percent) {
  if (!fsLinked) return 2;
  const uint16_t word = Low16(*percent * 163.8300018310547);
  Stage(kRowThrottle, Bytes<2>().Put(word));
  return word;
}

ZQ_EXPORT int32_t zqSetFix(const double* lat, const double* lon, const double* alt) {
  if (!fsLinked) return 2;
  Bytes<24> b;
  b.PutRaw(lat, 8).PutRaw(lon, 8).PutRaw(alt, 8);
  StageShown(kRowFix, SlotOf(12, 0x5460), b);
  return 0;
}

ZQ_EXPORT int32_t setQVTRWaypoint(const double* v1, const double* v2, const double* v3,
                                  const double* v4) {
  if (!fsLinked) return 2;
  Bytes<32> b;
  b.PutRaw(v1, 8).PutRaw(v2, 8).PutRaw(v3, 8).PutRaw(v4, 8);
  StageShown(kRowWaypoint, SlotOf(17, 0x5860), b);
  return 0;
}

// The 37-byte override record at 0x11000: three 8-byte values, three singles
// and the code's low byte last. The poll sends it whatever the client mask.
ZQ_EXPORT int32_t zqSimOverride(const double* code, const double* b1, const double* b2,
                                const double* b3, const double* f1, const double* f2,
                                const double* f3) {
  if (!fsLinked) return 2;
  Bytes<37> b;
  b.PutRaw(b1, 8).PutRaw(b2, 8).PutRaw(b3, 8);
  b.Put(ToSingle(*f1)).Put(ToSingle(*f2)).Put(ToSingle(*f3)).Put(Low8(*code));
  std::memcpy(stagedOverride.bytes, b.data, sizeof stagedOverride.bytes);
  stagedOverride.pending = 1;
  return 0;
}

// ---- Queued -------------------------------------------------------------------------------

ZQ_EXPORT int32_t setAPAltHold(const double* value) {
  if (!fsLinked) return 2;
  const uint32_t zero = 0, w = Low32(*value);
  return WriteBatch().Add(0x07D8, zero).Add(0x07D0, w).Queue();
}

ZQ_EXPORT int32_t setAPHdgHold(const double* value) {
  if (!fsLinked) return 2;
  return QueueWhole(0x07C8, *value);
}

ZQ_EXPORT int32_t setAPMaster(const double* value) {
  if (!fsLinked) return 2;
  return QueueWhole(0x07BC, *value);
}

// The autothrottle and take-off/go-around words lie one place further up on
// the simulator of kind 1.
ZQ_EXPORT int32_t setAPAT(const double* value) {
  if (!fsLinked) return 2;
  return QueueWhole(simKind == 1 ? 0x0810 : 0x080C, *value);
}

ZQ_EXPORT int32_t setAPTOGA(const double* value) {
  if (!fsLinked) return 2;
  return QueueWhole(simKind == 1 ? 0x080C : 0x0808, *value);
}

// Mode 1 and 2 switch between two hold words: the one left gets 0, then the
// one chosen gets 1. Any other mode queues nothing.
ZQ_EXPORT int32_t setAPATMode(const double* mode) {
  if (!fsLinked) return 2;
  const int64_t n = Whole(*mode);
  if (n != 1 && n != 2) return 0;
  const uint32_t first = simKind == 1 ? 0x07E4 : 0x07E0;
  const uint32_t second = simKind == 1 ? 0x07DC : 0x07D8;
  const uint32_t off = 0, on = 1;
  if (n == 1) return WriteBatch().Add(first, off).Add(second, on).Queue();
  return WriteBatch().Add(second, off).Add(first, on).Queue();
}

ZQ_EXPORT int32_t setNDCaptain(const double* value) {
  if (!fsLinked) return 2;
  const uint8_t b = Low8(*value);
  return WriteBatch().Add(0x051E, b).Queue();
}

ZQ_EXPORT int32_t setNDCopilot(const double* value) {
  if (!fsLinked) return 2;
  const uint8_t b = Low8(*value);
  return WriteBatch().Add(0x051F, b).Queue();
}

ZQ_EXPORT int32_t fsModesSet(const double* m1, const double* m2, const double* m3) {
  if (!fsLinked) return 2;
  const uint16_t w1 = Low16(*m1), w2 = Low16(*m2), w3 = Low16(*m3);
  return WriteBatch().Add(0x0506, w1).Add(0x0508, w2).Add(0x050A, w3).Queue();
}

// ---- No-ops -------------------------------------------------------------------------------

ZQ_EXPORT int32_t fsAutoPilotSet(const int32_t*, const int32_t*, const int32_t*, const int32_t*,
                                 const int32_t*, const int32_t*, const int32_t*, const int32_t*) {
  return 0;
}

ZQ_EXPORT int32_t setPage(const int32_t*) { return 0; }
// One entry point, four more names.
ZQ_EXPORT int32_t fsAPAltSet(const int32_t*) ZQ_ALIAS_OF(setPage, 4);
ZQ_EXPORT int32_t fsAPHdgSet(const int32_t*) ZQ_ALIAS_OF(setPage, 4);
ZQ_EXPORT int32_t fsAPSpeedSet(const int32_t*) ZQ_ALIAS_OF(setPage, 4);
ZQ_EXPORT int32_t fsAPVSSet(const int32_t*) ZQ_ALIAS_OF(setPage, 4);
