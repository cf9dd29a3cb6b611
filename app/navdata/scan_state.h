// The automatic radio scan (radio_scan.h): the two frequencies being tried,
// the hold and retune times, and the table of stations found.
// Only the UI thread touches them; definitions in scan_state.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The scan runs (the instructor's "START SCAN" / "STOP SCAN"); off at start.
extern bool ScanActive;
// The link the scan was started on (WorkLostItsLink, link_work.h).
extern uint32_t ScanLink;
// Frequencies being tried on NAV1 and NAV2, hundredths of a megahertz
// (10800 = 108.00 MHz); 11000 and 11500 at start.
extern int32_t ScanFreq1, ScanFreq2;
// Time of day (seconds since midnight) at which NAV1 / NAV2 began receiving
// the station on its current frequency; 0 while none is held.
extern float ScanHold1, ScanHold2;
// Time of day at which the scan last retuned NAV1 / NAV2; 0 at start.
extern float ScanTuned1, ScanTuned2;
// Seconds the scan stays on a frequency: 4 at start, 3 once the "SCAN"
// page has been shown.
extern float ScanDwell;

// Stations found: entry k belongs to 108.00 + 0.05 k MHz (0 to 200 covers
// 108.00 to 118.00); empty = nothing recorded there.
inline constexpr int kScanEntries = 201;
extern std::array<std::string, kScanEntries> ScanTable;
