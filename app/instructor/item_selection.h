// The instructor station's item selection: the action of a chosen
// instructor item, given by its label text (markers such as "^" included
// where the label has them). The steps, in order (selection/):
//  1. a non-empty text replaces the item;
//  2. speed items (containing "IAS");
//  3. on the POSITION page, a part of a preset name becomes the target;
//  4. the SESSIONS and OBJECTS pages' own items (training/sessions_page.h,
//     gfx/object_load.h);
//  5. on the INSTRUMENTS page, the receiver entries of slots 23 to 26;
//  6. the fuel freeze (containing "FUEL/FREEZE");
//  7. the simulation-rate list (containing "SIM RATE"), which ends the call;
//  8. the exact items (exact_items.cpp) and the position presets
//     (position_presets.h).
//
// The main cycle's remote presets call it with an empty item, slot 0 and
// the preset's name as text: "10 NM" (request 20402), "7 NM" (20403),
// "AIRWORK 10000 FT" (20404), "2500 FT (L)" (20405).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// `text`, when not empty, replaces `item` (the caller's variable receives
// it). `slot` is the page-grid slot of the chosen cell (column x 22 + row).
// Item texts are compared exactly and case-sensitively. A step that fails
// is skipped and the next one runs.
void IMenuSel(std::string& item, int32_t slot, std::string_view text);
