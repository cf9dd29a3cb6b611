// Moving the simulated aircraft to a stored target: the repositioning step
// machine that the Track timer runs once a second while the link is up.
//
// A request (RepositionRequest with the pending values, reposition_state.h)
// is carried out over several ticks: freeze the simulator and disconnect
// its control axes (step 1); once the simulator reports frozen, write the
// position, as a ground target (speed 0, on-ground form) or an airborne one
// (the reposition airspeed), and let it settle for 4 s (step 2); release and
// reconnect the axes once the simulator is no longer busy (steps 6 and 7);
// leave it paused, or in flight freeze with ForceFlightFreeze in the air,
// and say so in the status line (step 8). With the simulator in pause mode
// the request ends right after the write. A picked position (PickPending,
// or every tick in the map's altitude-drag mode) is written at once.
//
// With the setting ConfirmReposition on, every request first asks
// "CONFIRM REPOSITION" (YES/NO); the option-list choice answers it.
//
// A request that makes no progress for 30 s (the simulator never reports
// frozen, or stays busy) is given up: the axes are reconnected, the
// simulator is left paused and the status line says "POSITION NOT SET".
// A move whose link to the simulator is lost before it ends (LinkSession)
// is decided at its first tick on the link made anew, once the aircraft has
// been read from the simulator connected then: when its position block had
// gone out and that simulator holds the aircraft at the target (it stalled
// and came back, or kept it), the move goes on from the release and ends
// "POSITION SET ..."; otherwise (a restart, a position never written) it is
// given up with "POSITION NOT SET: LINK LOST", never written again or
// reported set on a simulator that did not get its position. The lines of a
// move not made stay 4 s, as a refusal's. A request given up or cancelled
// leaves no logbook line.
#pragma once

#include <cstdint>
#include <string_view>

inline constexpr uint32_t kRepositionTimeoutMs = 30000;

// One tick of the Track timer (the caller runs it only while FsConnected).
// Runs the step log, the pick path, the confirmation and one pass of the
// step machine. A call made while a tick is still running (its pumping
// wait runs the timers) returns at once.
void RepositionProc();

// Drops the request and, when one is under way, reconnects the axes and
// leaves the simulator paused; StatusText "POSITION CANCELLED".
void CancelReposition();

// An airborne move asked for and not yet under way (a request, a pick, one
// that waits for its answer) belongs to the link it was asked on. Lost, the
// move is dropped with "<TARGET>: LINK LOST" and never made on the
// simulator connected next: at once, or, while its question is open, when
// a simulator connects (an answer given meanwhile is the press's to
// refuse). A ground move is kept for the next simulator and asked again
// there (reposition_request.h). Every main cycle, after the link steps.
void DropAirMoveOfLostLink();

// True when a target of this kind is put on the ground: it contains
// "GROUND", "HOLD", "RUNWAY" or "GATE" (case-sensitive).
bool IsGroundTarget(std::string_view target);

// A heading to be stored in a pending or picked position: a heading of
// north (0, or any whole multiple of 360) becomes 360, so that it is not
// taken for "keep the present heading"; any other value is kept as it is.
float KeepNorth(double heading);
