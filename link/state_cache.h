// The state cache: one slot per read record of the poll, holding the raw
// little-endian bytes of the record's last answer. Slots are zero at load,
// keep their contents while not fetched and are never cleared. Each slot is
// registered with the connection as a read destination; its index in the
// destination table is its Slot number.
#pragma once
#include <cstdint>
#include <cstring>

namespace zq {

enum Slot : uint16_t {
  kSlot04E0,  // 0x04E0/80, the block of the position group
  kSlot1278,  // 0x1278/2, in the group 0x11C6
  kSlotCount
};

struct SlotInfo {
  uint32_t offset;
  uint32_t size;
};
inline constexpr SlotInfo kSlots[kSlotCount] = {
    {0x04E0, 80},
    {0x1278, 2},
};

uint8_t* SlotData(Slot slot);

// Registers every slot with the connection, in Slot order (at library load).
void RegisterCacheDestinations();

// Value at an offset of the simulator's space that lies inside the slot.
template <class T>
T Cached(Slot slot, uint32_t offset) {
  T v;
  std::memcpy(&v, SlotData(slot) + (offset - kSlots[slot].offset), sizeof v);
  return v;
}

}  // namespace zq
