#include "app/instructor/page_helpers.h"

#include <algorithm>
#include <cmath>

#include "app/core/convert.h"
#include "app/core/value_cache.h"
#include "app/navdata/page_grid_state.h"

void SetSlot(int slot, std::string_view text) {
  if (slot < 0 || slot >= kPageSlots) return;
  PageSlot[slot].assign(text);  // keeps the slot's buffer: no allocation per frame
}

const std::string& SlotText(int slot) {
  static const std::string kNone;
  if (slot < 0 || slot >= kPageSlots) return kNone;
  return PageSlot[slot];
}

std::optional<double> ReadSim(int32_t offset, int16_t size) {
  const int32_t bytes = size >= 100 ? 1 : size;
  if (offset < 0 || offset + std::max(bytes, 1) > kCacheEnd) return std::nullopt;
  CacheValue v;
  return fsReadGen(offset, size, v);
}

std::string WholeText(double value) {
  return NumText(std::floor(value));
}
