// The main cycle's last sub-task, before the repaint, in this order:
//   while connected: the simulator folder (getFSPath), the autopilot words
//   (OnGround from bit 64), the CDU modes, the network folder (every 30 s
//   while the sixth CDU mode word is not 0), the remote key, the extra
//   flight values; then always: the cycle's map centre, the clamps of
//   implausible altitudes and speeds, the traffic, the map following the
//   aircraft, the check words, route.bin when the family's route word
//   changed, the tank filling and the rotation of a north-up map.
//
// Network folder: the family's programs publish it at 0x5B00 as a Windows
// name. Any client of the simulator's interface module can write there, so
// it is used only when it maps to a local folder (the mount points) that
// exists. Its sysvar.txt replaces the working folder's copy (whole, through
// a temporary file) only when every line of it parses; the named variables
// load the new file at the next start.
//
// route.bin: lines "key=value" (lower-cased, leading blanks removed, ";" and
// "/" comment lines): "orig" starts the route's airport list, "dest" adds to
// it and rebuilds the map's lists; a second "dest" in a row ends the file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The whole sub-task; pollStatus is the cycle's last poll status.
void CycleEndSubTask(int16_t pollStatus);

// Parts of it.
void AutopilotWords();
void NetworkFolderStep();
void CheckWordsStep();
void RouteFileStep();

// Reads a route.bin text into RouteAirports (and rebuilds the map's lists
// after a "dest" line).
void ReadRouteText(const std::vector<std::string>& lines);


// A Single through the 4-byte text converters: the value as a whole 32-bit
// number.
int32_t MakeSL(float value);
