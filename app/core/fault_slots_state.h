// State of the fault slots (see fault_slots.h).
#pragma once

#include <array>
#include <cstdint>
#include <unordered_set>

// 16 slots mirrored to the simulator at 0x5F00 + 4 x slot: 0 free, else
// offset x 65536 + size code x 256 + value.
extern std::array<uint32_t, 16> FaultBlock;
// Fault-slot requests refused because their offset or size code cannot be
// encoded in a slot (offset outside 0..0xFFFF, size code outside 0..255),
// as offset x 65536 + size code; each is logged once.
extern std::unordered_set<int64_t> FaultRefused;
