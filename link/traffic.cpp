// Traffic slots: the header words from the poll's cache, and one table entry
// per call, pipelined through the next exchange into one of two slots.
#include <cstring>

#include "link/zq_exports.h"
#include "link/link_state.h"
#include "link/scratch.h"
#include "link/state_cache.h"

namespace zq {
namespace {

constexpr uint32_t kTrafficTable = 0xF080;  // entries of 40 bytes

int32_t FetchEntry(ScratchName slot, const int32_t* entryOffset, int32_t* id, double* lat,
                   double* lon, double* alt, int32_t* heading, int32_t* speed, int32_t* vs) {
  if (!fsLinked) return 2;
  // The entry offset is passed on unchecked: the server answers for any offset.
  fsIpc.AddRead(kTrafficTable + uint32_t(*entryOffset), kScratchSize[slot], ScratchDestination(slot));
  const uint8_t* e = ScratchData(slot);
  uint32_t u32;
  float f;
  uint16_t u16;
  int16_t s16;
  std::memcpy(&u32, e, 4);
  *id = int32_t(u32);
  std::memcpy(&f, e + 4, 4);
  *lat = f;
  std::memcpy(&f, e + 8, 4);
  *lon = f;
  std::memcpy(&f, e + 12, 4);
  *alt = f;
  std::memcpy(&u16, e + 16, 2);
  *heading = u16;
  std::memcpy(&u16, e + 18, 2);
  *speed = u16;
  std::memcpy(&s16, e + 20, 2);
  *vs = s16;
  return 0;
}

}  // namespace
}  // namespace zq

using namespace zq;

ZQ_EXPORT int32_t getTCASHeader(int32_t* count, int32_t* second) {
  if (!fsLinked) return 2;
  *count = CacheValue<uint16_t, 76, 0xF004>();
  *second = CacheValue<uint16_t, 76, 0x5520>();  // the 2-byte record of row 76
  return 0;
}

ZQ_EXPORT int32_t getTCAS(const int32_t* entryOffset, int32_t* id, double* lat, double* lon,
                          double* alt, int32_t* heading, int32_t* speed, int32_t* vs) {
  return FetchEntry(kTrafficSlot, entryOffset, id, lat, lon, alt, heading, speed, vs);
}

ZQ_EXPORT int32_t getTCASclose(const int32_t* entryOffset, int32_t* id, double* lat, double* lon,
                               double* alt, int32_t* heading, int32_t* speed, int32_t* vs) {
  return FetchEntry(kTrafficClose, entryOffset, id, lat, lon, alt, heading, speed, vs);
}

ZQ_EXPORT int32_t getTCASLabel(char* label) {
  // Bytes 22 to 39 of the regular slot: up to its terminator, at most 18
  // characters, then a terminator (at most 19 bytes written).
  const uint8_t* text = ScratchData(kTrafficSlot) + 22;
  size_t n = 0;
  while (n < 18 && text[n] != 0) ++n;
  std::memcpy(label, text, n);
  label[n] = '\0';
  return 0;
}
