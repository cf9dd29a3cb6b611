// The instructor station's item selection: the action of a chosen
// instructor item, given by its label text. Built so far: the position
// presets (position_presets.h) and the POSITION page's choice of the
// reposition target; every other item text does nothing here yet.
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
// Item texts are compared exactly and case-sensitively.
void IMenuSel(std::string& item, int32_t slot, std::string_view text);
