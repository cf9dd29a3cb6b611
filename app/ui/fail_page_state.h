// The FAIL page: the sub-page shown, its scroll position, the failure
// trigger conditions it shows and the description of the hovered item.
// Definitions in fail_page_state.cpp.
#pragma once

#include <cstdint>
#include <string>

#include "app/core/housekeeping_state.h"
#include "app/core/sim_control_state.h"

extern int16_t FailPage;    // sub-page shown; 0 = overview
extern int16_t FailScroll;  // scroll position of a sub-page, in steps of four item rows
extern bool FailMoveUp, FailMoveDown;  // items hidden above / below the shown rows
extern std::string FailPageTitle;      // field 2 of the PAGE line of the sub-page shown
// Description of the hovered item (atadesc.txt): its key, the key the texts
// were built for, and the short and long texts (long lines end in CR LF).
extern std::string FailDescKey, FailDescShown, FailDescShort, FailDescLong;
extern int16_t LastHoverSlot;  // HoverSlot as the previous frame saw it

// The failure trigger conditions the FAIL page shows and sets (FailSpeed,
// FailAltMsl, FailAltAgl, FailSeconds, FailStartTime, FailAllConditions)
// belong to the main cycle, which evaluates them: app/core/sim_control_state.h.
// A malfunction is active: the main cycle's systems tick runs.
inline bool& MalfunctionActive = SystemsWanted;

// Number of engines of the aircraft (1 to 4 on the pages).
extern int16_t EngineCount;
