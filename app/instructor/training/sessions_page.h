// The SESSIONS page's actions. In list mode (no session selected) a label
// "<session>=/<trainee>@" selects the trainee's item lines of that session;
// in session mode the starting state can be chosen and "INIT/FMC@" hands
// the item lines to the flight management computer program: written to
// session.bin in the network folder (through a temporary file and a
// rename), then 5001 written to offset 0x5432. Labels are taken with or
// without their trailing "@" (a page cell passes its text up to the "@").
#pragma once

#include <string_view>

void SessionsPage(std::string_view label);
// The CHECK SYSTEM page's labels: nothing to do.
void EmptyTrap(std::string_view label);
