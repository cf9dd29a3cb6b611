// Fault slots: the 16 32-bit slots of FaultBlock tell the product family's
// systems program which simulator variables are failed. They are mirrored
// to the simulator at 0x5F00 + 4 x slot. A slot is 0 when free, otherwise
//   bits 31..16 the variable's offset, bits 15..8 its size code,
//   bits 7..0 the fault value.
// The main cycle moves used slots down into free ones; the shutdown writes
// them out once more.
#pragma once

#include <cstdint>
#include <string_view>

// First simulator offset of the slot mirror.
inline constexpr int32_t kFaultSlotsAt = 0x5F00;

// Records (active != 0) or clears (active == 0) the fault of a variable:
//  - a size code below 99 (a whole value) sets value to 0, also in the
//    caller's variable: only bit faults carry a value;
//  - active: the first slot holding this offset and size code takes the new
//    value; else the first free slot takes the entry; with all 16 used,
//    nothing is recorded;
//  - not active: the first slot holding this offset and size code is freed;
//  - then all 16 slots are written (LinkWriteL, 0x5F00 upwards) and sent at
//    once (RequestNow), also when nothing changed.
// An offset outside 0..0xFFFF or a size code outside 0..255 cannot be
// encoded in a slot: the request is refused (logged once per offset and
// size), nothing is recorded or sent. Only the low byte of value is kept.
void FaultBits(int32_t active, int32_t offset, int32_t sizeCode, double& value);
inline void FaultBits(int32_t active, int32_t offset, int32_t sizeCode, double&& value) {
  FaultBits(active, offset, sizeCode, value);
}

// Looks the name up; for a known entry with an address records or clears
// its fault (FaultBits) and then writes the variable as WriteVar does, with
// the value FaultBits left (0 for a whole value). An unknown name or an
// entry without address does nothing.
void SetFault(std::string_view name, double value, int32_t active);

// Sends the queued writes at once (one exchange; nothing while the link is down).
void RequestNow();
