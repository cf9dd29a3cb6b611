// The navaid under the mouse pointer, drawn once more over the map with its
// symbol and a full label (ident, name, frequency) at every zoom.
//
// Called by the map frame inside the map's model-view transform (map units,
// minutes of arc). The hovered entry of Picked() (HoverNavaid) is copied
// into the scratch element 0 of Navaids() and drawn from there; an index
// beyond Picked() draws what element 0 held before.
#pragma once

void DrawHoveredNavaid();
