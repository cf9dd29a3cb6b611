// A reposition asked for: its target's name (RepositionTarget, "RUNWAY",
// "POSITION", ...) and the request flag the reposition steps take up.
#pragma once

#include <string>
#include <string_view>

void RequestReposition(std::string target);

// A reposition is under way: from its first step (the freeze) to its end.
bool RepositionUnderWay();
// While one is under way a new request is refused, not stored over it:
// the status line says so ("<target>: NOT WHILE SETTING POSITION") and the
// run log names both. True then; the caller stores nothing.
bool RefuseRepositionUnderWay(std::string_view target);

// The move asked about at "CONFIRM REPOSITION" is not made (answered NO, or
// the list cancelled): the request or the picked position is dropped, and
// the target goes back to the last one reached, so that the logbook names
// no move that was not made; a gear kept for the move stays as it was.
// Nothing while a move is under way (the question is never open then).
void DropAskedReposition();

// A ground move lowers the gear: at once when it will be carried out
// without a question (ConfirmReposition off, a simulator connected); else
// GearDownWithMove is raised and the move's freeze step lowers it, so that
// an answer NO, a cancel or a move dropped while it waits for a simulator
// leaves the gear as it was. True when the caller lowers it now.
bool GearDownNow();

// A move kept for a simulator: requested while no simulator is connected,
// carried out (or asked about) once one connects.
bool MoveWaitsForSimulator();
// While one waits, the status line says so: "<TARGET>: WAITING FOR
// SIMULATOR", shown anew on every Track tick so that it stays for as long
// as the move waits, but never over another line still being read.
void ShowMoveWaiting();
// Esc while a move waits for a simulator drops it: nothing is written when
// a simulator then connects, and the logbook names no move
// ("<TARGET>: CANCELLED" on the status line). True when one was dropped.
bool DropWaitingMove();

// A press that does nothing because no simulator is connected says so, in
// the words of the refusals: "<WHAT>: NO SIMULATOR" and a run-log line.
// True then.
bool RefuseWithoutSimulator(std::string_view what);

// An airborne move asked for while the link to the simulator is down is
// refused, as the hold buttons are: "<target>: NO SIMULATOR" on the status
// line for as long as a refusal and a run-log line. True then; the caller
// stores nothing.
bool RefuseMoveWithoutSimulator(std::string_view target);
