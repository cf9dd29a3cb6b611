// State of the failure engine of the FAIL pages: the ATA failure items the
// armed ATA message lines raise, and the failure lines already reported as
// unusable. (The item-state string ItemStates belongs to the main cycle:
// app/core/sim_control_state.h.) Definitions in failure_items_state.cpp.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <map>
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

// The ATA words as they were before the first ATA message line took effect
// (ATACode 0x574A, 32-bit; ATAMode 0x574E, 16-bit), kept until that
// failure is taken back; none while no ATA failure is in effect.
struct AtaWords {
  int32_t Code = 0;
  int16_t Mode = 0;
  bool operator==(const AtaWords&) const = default;
};
extern std::optional<AtaWords> AtaBefore;
// A new connection found an ATA failure in effect on the simulator before
// it: the simulator's words are to be read before anything is written to
// it (its own words of before, or the failure still held by the same one).
extern bool AtaReapplyPending;

// Plain failure lines (a bit, or a value of 1, 2 or 4 bytes) carried across
// a new connection.
//
// On the same simulator (no new connection, or the link back to a simulator
// that still holds the failure) nothing of its own is kept: taking the
// failure back clears the line's bit or writes the line's restore value, as
// the failure file says, even where that simulator had set the bit or held
// another value itself before the failure. The instructor failed that
// simulator as it stood, and the restore value is the file author's word
// for its sound state.
//
// A simulator found by a new connection while a failure was applied to the
// one before (a restart) never got that failure from the instructor: the
// station carried it over. What it held on the failure's bits and values
// before the failure reached it (read on the first pass after the
// connection, before anything is written to it) is kept and is what the
// take-back writes back; a failure taken back before it reached that
// simulator writes nothing to it.
//
// One place of a plain line of an item.
struct PlainLineKey {
  std::string Label;  // the item's label, upper case
  int32_t Offset = 0;
  int32_t Code = 0;  // 1, 2 or 4 bytes; 100 + n for bit n
  auto operator<=>(const PlainLineKey&) const = default;
};
// Labels (upper case) of the items whose plain lines were applied to the
// simulator of the moment (or the one before a new connection).
extern std::set<std::string> PlainApplied;
// Items applied before the last new connection whose lines have not yet
// been read from the simulator found by it: nothing of theirs is written
// to it before they are.
extern std::set<std::string> PlainUnread;
// What a simulator found by a new connection held on the plain lines of an
// item applied before it, read before the failure reached it: the bit (0 or
// 1) or the value. Left as it was for an item the simulator still held in
// full when found (the same simulator): none after the first simulator, or
// what was kept when that simulator was itself found after a restart.
extern std::map<PlainLineKey, double> PlainBefore;

// Labels (upper case) of the armed ATA message lines whose item has been
// raised: each raises it once while armed, so a dismissed item stays
// dismissed; taking the item back lets it raise its item again.
extern std::set<std::string> AtaRaised;
// The label of the line that raised the item of slot 1.
extern std::string AtaItemLabel;

// The link the failures in effect were applied on: while none is in effect
// it follows the link of the moment (DropFailuresOfLostLink).
extern uint32_t FailuresLink;

// Failure lines (as loaded) whose value does not fit its width, already
// written to the run log: each is logged once a run and then skipped.
extern std::set<std::string> ReportedFailLines;
