// The simulator hold: slew, pause (position freeze) and flight freeze, as
// this station keeps it and as the simulator shows it. Every path that
// changes it comes here: the MAIN page's FLT FREEZE, FREEZE and SLEW, the
// Pause key, a sibling program's request codes, a reposition's steps and
// its end, a position pick, the pause while slewing, a new connection and
// what the simulator does by itself. Nothing else writes these variables,
// and nothing else writes the hold's words in the simulator (the writers
// at the end of this file hold their only names).
//
// The buttons show the hold the simulator is in, as read from it every
// cycle (the pause state of the link's program settings: slew word 0x05DC,
// pause word 0x0264, flight-freeze byte 0x3541), whoever set it. From a
// press until the simulator is read with the change (at most
// kHoldSettleMs) they show the change asked for. A change made at the
// simulator (its own keys, another program) is adopted: the station keeps
// what the simulator shows and writes nothing back. A hold the station
// keeps is written in full once per change, and again to a new
// connection.
#pragma once

#include <cstdint>
#include <string_view>

// Bits of a hold word; the simulator's pause state uses the same bits.
constexpr int16_t kHoldSlew = 1;
constexpr int16_t kHoldPaused = 2;  // position freeze
constexpr int16_t kHoldFlightFreeze = 8;
constexpr int16_t kHoldBits = kHoldSlew | kHoldPaused | kHoldFlightFreeze;
// In FreezeFlagsSent: matches no hold and makes the freeze step write
// FreezeFlags in full on its next pass.
constexpr int16_t kHoldForceApply = 99;
// How long a written hold may take to show in the simulator's pause state
// before the station takes what the simulator shows instead, milliseconds
// (the flight freeze's release alone takes half a second).
constexpr uint32_t kHoldSettleMs = 2000;

// The hold the station keeps (bits above).
extern int16_t FreezeFlags;
// FreezeFlags as the freeze step last wrote it or as last adopted from the
// simulator; kHoldForceApply while a change waits for the freeze step.
extern int16_t FreezeFlagsSent;
// The hold as last read from the simulator (0 while the link is down).
extern int16_t HoldSeen;
// The hold written and not yet read back from the simulator; -1 none.
extern int16_t HoldExpected;
extern uint32_t HoldExpectedTick;  // millisecond tick of that write
// The first pause state read after connecting may predate the connection:
// it is passed over.
extern bool HoldReadStale;
// The freeze step wrote a hold change in its last pass: the pause state
// read before those writes (SimPauseState until the next pass reads it
// again) does not show them yet.
extern bool HoldJustWritten;

// What the hold buttons show: the change waiting or on its way, else the
// hold read from the simulator; nothing while the link is down.
int16_t HoldShown();
bool HoldLit(int16_t bit);
// A change of the station's waits for the next pass of the freeze step.
bool HoldChangeWaiting();

// A press of a hold button (bit: kHoldFlightFreeze "FLT FREEZE",
// kHoldPaused "FREEZE" or the Pause key "PAUSE", kHoldSlew "SLEW"):
// reverses what the button shows, the other holds kept. Refused, with a
// status line "<name>: <why>", while the link is down, while a reposition
// places the aircraft, and for slew on a simulator that pauses to slew;
// false then.
bool PressHold(int16_t bit, std::string_view name);
// A sibling program's flight-freeze request: code 20101 (flight freeze
// alone, or every hold off when the flight freeze shows) and 20102 (the
// flight freeze reversed, the other holds kept). Refused as a press.
bool RemoteFlightFreeze(bool alone);
// A reposition ends: the simulator is to be left in this hold, written in
// full by the next pass of the freeze step (its own freeze and slew writes
// are still on).
void EndRepositionInHold(int16_t hold);
// A position pick pauses the simulator before its position is written:
// the pause words written and sent at once, and the freeze bit of the
// hold kept and shown (FREEZE lets go of it). A change still waiting for
// the freeze step keeps waiting, with the pause added. Nothing is kept
// while the link is down (the write was dropped).
void PauseForPick();
// The pause while slewing (a simulator that pauses to slew, found
// slewing): the pause words written and sent at once; the freeze bit kept
// and shown unless a change is waiting for the freeze step, which then
// writes the hold in full and ends the slew.
void PauseWhileSlewing();
// A new connection to the simulator (a restart, or the link back after a
// loss): a hold the station keeps is written to it in full on the next
// pass of the freeze step; with none, nothing is written and the hold the
// simulator is found in is adopted.
void ReapplyHoldOnConnect();

// The main cycle's freeze step (simulator-state sub-task): writes a changed
// hold, only while no reposition is under way. Flight freeze 0x3541 (0xFF
// on; off takes three writes around a half-second pause), slew or
// position freeze through the control byte 0x310B and SetFreeze, pause
// through SetPause.
void FreezeStep();
// After the cycle's pause state is read (SimPauseState): the read is taken
// as the hold the simulator is in, and adopted unless a change of the
// station's is waiting or on its way.
void ReadHoldStep();

// ---- The hold's words in the simulator ----------------------------------------
// The only writers of 0x0262 (pause control), 0x0264 (pause indicator),
// 0x05DC (slew), 0x310B (control byte) and 0x3541 (flight freeze): the
// freeze step and the calls above, and a reposition's own steps, which hold
// the simulator themselves while they place the aircraft (the freeze step
// writes nothing meanwhile). Each write is queued for the caller's
// LinkRequest; nothing is written while the link is down. Values are
// rounded halves to even; one that does not fit 16 bits throws StepFailed
// before anything is written.

// With SimModeBit set: value to 0x0262 and 0x0264, then 0 to 0x05DC; with
// it clear: value to 0x05DC only.
void SetFreeze(double value);
// value to 0x0262, then to 0x0264.
void SetPause(double value);
// 0x310B: 0x3F (every control disconnected, as while slewing or while a
// reposition places the aircraft) or 0.
void SetControlByte(bool disconnected);
// 0x3541 written once: 0xFF (flight freeze on) or 0.
void SetFlightFreezeByte(bool on);
// The simulator's pause state: with SimModeBit set SimPauseState as it is,
// 2 (paused, not slewing) given as 3; with it clear SimPauseState rounded
// and masked with 3 (1 slew, 2 paused).
double PauseState();
