// What the instructor item selection and the MAP-page buttons keep for the
// rest of the program, and the names under which they reach variables that
// other parts own. Definitions in selection_state.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/core/housekeeping_state.h"
#include "app/gfx/dxf_state.h"  // DxfView, set by the model view items
#include "app/instructor/load_fuel_state.h"
#include "app/map/airport_diagram_state.h"
#include "app/navdata/scan_state.h"

// Slot of the MAP-page button pressed last; while nonzero a click is not a
// map click. 0 at start.
extern int16_t MapButtonSlot;
// Rows of the keyboard-help pop-up (row 0 always empty), from keyboard.txt;
// owned and read by the pop-up (app/ui/keyboard_help.h).
extern std::vector<std::string> HelpList;

// Captured tank levels in whole percent, tanks 1..11: the levels the main
// cycle writes back while the fuel freeze is on.
inline std::array<int32_t, 12>& FrozenFuel = TankPercent;
inline bool& LoadPageShown = PayloadPage;  // the LOAD/FUEL page shows the payload
inline bool& ScanRunning = ScanActive;
inline std::array<std::string, kScanEntries>& ScanList = ScanTable;
inline std::string& ApdKey = ApdLoadedKey;  // "" forces the diagram to be read again
