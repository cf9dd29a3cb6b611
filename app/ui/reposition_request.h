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
