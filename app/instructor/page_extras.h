// Extras of the instructor pages that fill shared name tables.
#pragma once

#include <string_view>

// For "LOAD/FUEL": fills TankSelectorNames (0..15) and TankNames (1..11).
// With an empty page name: the connection check, which announces the
// family's components that came up or went away since the last check
// (ConnectWord against LastConnectWord). Other pages: nothing.
void IExtra(std::string_view page);
