// State of the failure engine of the FAIL pages: the ATA failure items the
// armed ATA message lines raise, and the failure lines already reported as
// unusable. (The item-state string ItemStates belongs to the main cycle:
// app/core/sim_control_state.h.) Definitions in failure_items_state.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

// One ATA failure item. The pending item of slot 1 is shown over the page
// (its title, message and choices); the numbers record what the creator
// handed over.
struct AtaItem {
  std::string Title;    // "ATA" for items raised by the failure pages
  std::string Choices;  // "/"-separated; "VER/OK/CANCEL" from the failure pages
  bool Active = false;  // the slot holds a pending item
  double Value = 0;
  std::string Message;  // upper case
  double Num1 = 0, Num2 = 0, Num3 = 0, Num4 = 0;
  double Arg1 = 0, Arg2 = 0, Arg3 = 0;
  double MouseX = 0, MouseY = 0;  // pointer when the item was added, client pixels

  bool operator==(const AtaItem&) const = default;
};

inline constexpr int kAtaSlots = 11;  // slots 0 to 10
extern std::array<AtaItem, kAtaSlots> AtaItems;

// ATACode: the 32-bit code of the raised ATA failure.
inline constexpr int32_t kAtaCode = 0x574A;

// The ATA words as they were before the first ATA message line took effect
// (ATACode 0x574A, 32-bit; ATAMode 0x574E, 16-bit), kept until that
// failure is taken back; none while no ATA failure is in effect.
struct AtaWords {
  int32_t Code = 0;
  int16_t Mode = 0;
  bool operator==(const AtaWords&) const = default;
};
extern std::optional<AtaWords> AtaBefore;
// Labels (upper case) of the armed ATA message lines whose item has been
// raised: each raises it once while armed, so a dismissed item stays
// dismissed; taking the item back lets it raise its item again.
extern std::set<std::string> AtaRaised;
// The label of the line that raised the item of slot 1.
extern std::string AtaItemLabel;

// Failure lines (as loaded) whose value does not fit its width, already
// written to the run log: each is logged once a run and then skipped.
extern std::set<std::string> ReportedFailLines;
