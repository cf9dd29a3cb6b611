#include "link/state_cache.h"

#include <array>

#include "link/link_state.h"

namespace zq {

namespace {

constexpr std::array<uint32_t, kSlotCount + 1> Starts() {
  std::array<uint32_t, kSlotCount + 1> a{};
  for (int i = 0; i < kSlotCount; ++i) a[i + 1] = a[i] + kSlotDefs[i].size;
  return a;
}
constexpr auto kStart = Starts();

// No two slots of one row may start at one offset (SlotOf would be ambiguous).
constexpr bool SlotsAreUnique() {
  for (int i = 0; i < kSlotCount; ++i)
    for (int k = i + 1; k < kSlotCount; ++k)
      if (kSlotDefs[i].row == kSlotDefs[k].row && kSlotDefs[i].offset == kSlotDefs[k].offset)
        return false;
  return true;
}
static_assert(SlotsAreUnique());

// Plain zero-initialised storage: no constructor, so its order among the
// library's static objects does not matter.
uint8_t gCache[kStart[kSlotCount]];

}  // namespace

uint8_t* SlotData(Slot slot) { return gCache + kStart[slot]; }

void RegisterCacheDestinations() {
  for (int i = 0; i < kSlotCount; ++i) fsIpc.AddDestination(gCache + kStart[i], kSlotDefs[i].size);
}

}  // namespace zq
