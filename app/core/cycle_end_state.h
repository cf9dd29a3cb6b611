// State of the main cycle's last sub-task: autopilot and CDU words, the
// network folder, the check words and the route signal.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

extern std::array<int32_t, 32> NetDirBlock;  // 128 bytes of the network-folder block (0x5B00)
extern float NetDirTime;                     // last read of the network folder
extern double ApModes;                       // autopilot mode bits (bit 64: on the ground)
// Outputs of the check getter; CheckValue2 is passed in with its previous value.
extern int32_t CheckValue1, CheckValue2;
// CduData1 (0x0514) changes when the family's route changes; CduData2
// (0x0512) = 99 asks for the simulator folder to be read again.
extern int32_t CduData1, CduData2, LastCduData1, LastCduData2;
// Connection word of the family's components (1 simulator, 2 FMC, 4 MCP,
// 8 systems program) and its value at the previous pass. Nothing sets
// ConnectWord yet.
extern int16_t ConnectWord, LastConnectWord;
// The last network-folder text that was not used (not mapped or not an
// existing folder), "" once a folder is taken: logged and shown once, and
// while the family names it NetDir stays empty. A digest of the last
// network sysvar.txt that did not parse, logged once.
extern std::string NetDirRefused;
extern size_t NetSysVarRefused;

// Whether a component of the family appeared (direction 1) or went
// (direction 0) between LastConnectWord and ConnectWord.
bool ConnectChange(int16_t mask, int16_t direction);
