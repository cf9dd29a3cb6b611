// State of the failure engine of the FAIL pages: the ATA failure items the
// armed ATA message lines raise, and the failure lines already reported as
// unusable. (The item-state string ItemStates belongs to the main cycle:
// app/core/sim_control_state.h.) Definitions in failure_items_state.cpp.
#pragma once

#include <array>
#include <set>
#include <string>

// One ATA failure item. Only Active is read by the program at present; the
// other fields record what the creator handed over.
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

// Failure lines (as loaded) whose value does not fit its width, already
// written to the run log: each is logged once a run and then skipped.
extern std::set<std::string> ReportedFailLines;
