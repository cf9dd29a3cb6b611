// The words in which the aircraft types' failure rules are written, and the
// frame of one pass that both rule sets share. A type is two tables: the
// failure rows (acting on every pass while their code is active) and the
// reset rows (acting once, on the first pass with code 0, for the code that
// just ended). The tables live in ata_systems_320.cpp and ata_systems_737.cpp;
// this file holds the words and the frame, nothing type-specific.
//
// Words (names are sysvar.txt names, matched without regard to case):
//   Set X v          SetVar: writes v into X
//   Hold X v         SetFault active: writes v (0 for a whole value) and
//                    records X in the fault table, republished at once
//   Release X        SetFault inactive: writes 0, frees X's fault entry
//   WriteByte A v    one byte at a fixed simulator offset, queued
//   HoldFrom X Y     Hold X at the value Y reads
//   HoldIfSet X Y    Hold X at 1 when Y is set, otherwise at 0
//   SetWhenClear X Y v   when Y reads 0, Set X v
//   OvhtFollows X Y  when Y reads 0 Release X, otherwise Hold X at 1
//   ByteBitOn A m / ByteBitOff A m   make bit mask m of byte A set / clear,
//                    from the cached byte (nothing written when it already is)
//   Fire B S L       engine or APU fire with bottle B, solenoid S, light L
//                    (none for the APU): goes out more than 7 s after B is
//                    first seen discharged
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

enum class AtaOp : uint8_t {
  Set,
  Hold,
  Release,
  WriteByte,
  HoldFrom,
  HoldIfSet,
  SetWhenClear,
  OvhtFollows,
  ByteBitOn,
  ByteBitOff,
  Fire,
};

struct AtaAction {
  AtaOp op;
  const char* name = nullptr;   // variable acted on (unused for the byte words)
  const char* other = nullptr;  // variable read (HoldFrom, HoldIfSet, SetWhenClear,
                                // OvhtFollows); solenoid for Fire
  const char* third = nullptr;  // fire light for Fire; nullptr = none
  int32_t value = 0;            // value; bit mask for ByteBitOn / ByteBitOff
  int32_t offset = 0;           // simulator offset of the byte words
};

// Conditions a failure row may carry.
enum class AtaCondition : uint8_t { None, Eng1N2Below40, Eng2N2Below40 };

struct AtaRow {
  int32_t code;
  AtaCondition condition;
  std::vector<AtaAction> actions;
};

// A reset row acts when the code that ended lies in [low, high].
struct AtaResetRow {
  int32_t low, high;
  std::vector<AtaAction> actions;
};

// One word carried out.
void RunAtaAction(const AtaAction& a);
// Every row whose code equals `code` (and whose condition holds), in table order.
void RunAtaRows(const std::vector<AtaRow>& rows, int32_t code);
// The common reset steps (fault table freed and republished, "valvecomp"
// released, engine failure byte 0), `typeStep`, the reset rows for
// `endedCode` in table order, and an immediate exchange.
void RunAtaReset(const std::vector<AtaResetRow>& rows, int32_t endedCode, void (*typeStep)());

// The value of "atacode" of the moment as a whole number (0 when it reads
// empty); nullopt when it cannot be read now, and then the pass waits: a
// code read as 0 would end the failure and undo its effects.
std::optional<int32_t> ReadAtaCode();
// Seconds from `stamp` to now, across midnight.
double AtaSecondsSince(float stamp);

// Offsets written directly.
inline constexpr int32_t kEngineFailByte = 0x0B6B;  // bit 0 engine 1, bit 1 engine 2
inline constexpr int32_t kSystemsFlagsByte = 0x48FD;
// How long a fire goes on after its bottle is discharged, seconds.
inline constexpr double kFireOutDelay = 7;
