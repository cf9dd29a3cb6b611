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
// no move that was not made. Nothing while a move is under way (the
// question is never open then).
void DropAskedReposition();

// An airborne move asked for while the link to the simulator is down is
// refused, as the hold buttons are: "<target>: NO SIMULATOR" on the status
// line for as long as a refusal and a run-log line. True then; the caller
// stores nothing.
bool RefuseMoveWithoutSimulator(std::string_view target);
