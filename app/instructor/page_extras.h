// Extras of the instructor pages that fill shared name tables.
#pragma once

#include <string_view>

// For "LOAD/FUEL": fills TankSelectorNames (0..15) and TankNames (1..11).
// Other pages: nothing yet.
void IExtra(std::string_view page);
