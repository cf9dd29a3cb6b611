// The position presets: instructor items that place the aircraft relative
// to the reference runway (RefLat, RefLon, RefAlt, RefHdg) on the runway,
// at a holding point beside it, on the extended centreline 2 to 15 NM out,
// at an intercept point 15 NM out and 2 NM to the side, or at an airwork
// altitude. They only prepare the move: on the ground as a pending
// reposition, in the air as a picked position; the repositioning procedure
// carries it out (with the confirmation when that setting is on). The
// approach presets also set the approach reference (IlsCourse, IlsAlt,
// IlsGlideSlope) from the runway.
//
// Names: "AIRWORK 10000 FT", "AIRWORK 25000 FT", "2500 FT (L)",
// "2500 FT (R)", "15 NM", "10 NM", "7 NM", "4 NM", "2 NM", "RUNWAY",
// "HOLD L", "HOLD R".
#pragma once

#include <string_view>

// The exact name of a preset.
bool IsPositionPreset(std::string_view item);
// A preset that puts the aircraft in the air: the approach and airwork
// presets (not "RUNWAY", "HOLD L" or "HOLD R").
bool IsAirbornePreset(std::string_view item);
// Runs the preset of that exact name; false (and nothing changes) for any
// other text.
bool PositionPreset(std::string_view item);
