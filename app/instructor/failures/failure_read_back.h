// What a simulator connected after a loss still holds of the failures in
// effect, failure by failure (failures_link.h acts on it).
//
// A failure (an entry of ItemStates) is matched by what it wrote, never by
// where its fault slot lay: the slots are compacted (the main cycle moves
// used ones down every cycle, and the simulator's side may do the same), so
// a slot's index says nothing. The simulator holds a failure when, for every
// line of the item:
//  - its fault slot, as the station last recorded it in FaultBlock (all 32
//    bits: offset, size code and value byte), is among the simulator's 16
//    slots at 0x5F00, in any of them; a line with no recorded slot asks
//    nothing here;
//  - the value it writes is still in effect there: a bit line's bit set (or
//    clear for a fail value 0), a byte or word line's fail value as it was
//    written (a byte's low 8 bits); for a line that writes the one ATA
//    place ATACode (0x574A), the code there is that of any ATA failure in
//    effect (several share the place, which shows one of them);
// and, for the engine items ENG1/FAIL..ENG4/FAIL, the engine's bit of the
// engine-failure byte 0x0B6B is set. An item none of whose lines writes or
// records anything leaves nothing to be read back: it is not held.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using FaultSlots = std::array<uint32_t, 16>;

// The simulator's 16 fault slots of the moment; none when they cannot be read.
std::optional<FaultSlots> SimulatorFaultSlots();

struct FailuresReadBack {
  std::vector<std::string> held;  // ItemStates entries it holds, in their order
  std::vector<std::string> gone;  // those it does not
  // The station's record as the simulator holds it: each of the station's
  // entries found there, at the index where it was found; free elsewhere.
  // An entry of a failure gone is left out, and so is one of no failure
  // (the systems' rules' holds) unless keepOthers.
  FaultSlots slots{};
};

// Sorts the armed failures by what sim (the simulator's slots) holds of
// them. Reads the simulator's values of the moment; writes nothing.
FailuresReadBack ReadBackFromSimulator(const FaultSlots& sim, bool keepOthers);

// The entries of ItemStates (markers kept, blanks trimmed), in their order.
std::vector<std::string> ArmedEntries();

// The failure of an ItemStates entry as the instructor knows it: the
// button's text on one line ("TR 1 FAULT/" is "TR 1 FAULT"); a mode of the
// ATA tables ("GEN 1|2400011/") after the title of its failure
// ("GENERATOR GEN 1").
std::string FailureName(std::string_view entry);
