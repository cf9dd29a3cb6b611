// A reposition asked for: its target's name (RepositionTarget, "RUNWAY",
// "POSITION", ...) and the request flag the reposition steps take up.
#pragma once

#include <string>

void RequestReposition(std::string target);
