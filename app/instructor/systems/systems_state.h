// State of the simulated systems (the ATA failure rules of the aircraft
// types "320" and "737") and of the start-up procedure table. Times are
// seconds since midnight (single precision); durations between them are
// measured across midnight. Definitions in systems_state.cpp.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/control_page_state.h"

// The failure code read at the start of every pass; 0 = no ATA failure.
extern int32_t ActiveAtaCode;
// The code each rule set saw on its previous pass (kept across type changes).
extern int32_t LastAtaCode320, LastAtaCode737;
// Type "320": start of the fire-bottle delay shared by the fire rows; 0 = not started.
extern float FireDelayStart;
// Type "320": APU start failure (code 4900030): 0 none, 1 waiting for an APU
// start, 2 the APU was running, 3 shut down during its start. Published in "atamode".
extern int16_t ApuFailState;
extern float ApuFailSince;  // when code 4900030 was first seen; 0 while not active
extern float ApuRunSince;   // state decision (2) or running APU first seen (1, 3); 0 = none

// Procedure table: names in the order first requested and their states
// (0 idle or finished, 1 requested, 2 engine start waiting for light-off).
// Element 0 is an unused empty entry; entries start at 1.
extern std::vector<std::string> ProtocolNames;
extern std::vector<int16_t> ProtocolStates;
// The link each entry was last requested on (WorkLinkNow): an entry not
// finished when that link is lost is dropped, never carried out on the
// simulator connected next.
extern std::vector<uint32_t> ProtocolLinks;

// The systems program's command 1001 has been sent (0x5574); never cleared
// by the procedures. The CONTROL page reads the same flag.
inline bool& SystemsCommandSent = ApuCommanded;
