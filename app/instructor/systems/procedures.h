// Start-up procedures run on the simulated aircraft: "COLDDARK" (every
// engine's fuel cut off and starter off), "APUSTRT" / "APUSTOP" (through the
// systems program), "ENGSTRT" + engine digit 1..4 (starter on with the
// fuel cut off, then the fuel opened once the engine lights) and "ENGSTOP"
// + engine digit 1..4 (that engine's fuel cut off and starter off, as
// COLDDARK does for every engine). Cutting an engine off also ends a start
// of it still under way. Requested by name; the main cycle carries them
// out, one step per cycle, on the link to the simulator they were requested
// on: an entry not finished when that link is lost is dropped with a line
// ("ENG1 START: LINK LOST", link_work.h).
//
// Simulator words: 0x0890 + 152 (n - 1) cut-off lever (0 cut off, 16383
// open), +2 starter (0 off, 1 start), +4 start flag (read); 0x5574 the
// systems program's command word (1001); 0x560E APU mode; 0x560F APU start.
#pragma once

#include <string>
#include <string_view>

// Every entry named `name` is requested again (state 1); an unknown name is
// added. Names are compared exactly; names other than the four kinds above
// are kept and never acted on.
void AddProtocolCommand(const std::string& name);

// Once per main cycle, after the flight-logger sample: the engine values
// EngOut1..13 refreshed from the link, then every requested procedure
// advanced by one step in table order. An engine start with the systems
// program present sends 1001 at once and waits 1 s (the window stays alive
// during the wait) before it engages the starter.
void ProtocolProc();

// The procedure a CONTROL page button stands for ("COLD/DARK",
// "APU/START", "APU/STOP", "ENG1/START" .. "ENG4/START", "ENG1/STOP" ..
// "ENG4/STOP"), requested; false for any other item.
bool RequestProcedureForItem(std::string_view item);
