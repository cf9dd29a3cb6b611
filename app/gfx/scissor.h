// Clipping to rectangles of the instructor pages: the head-up display,
// the standby instrument and the vertical-profile panel draw each part
// clipped to its box, so that a tape or a ladder never spills over the
// page, and reset the clip afterwards. The rectangle is in page units
// under the page placement the pages are drawn with (page_placement.h);
// the box is rounded to whole pixels (half to even) at its edges.
#pragma once

// Clips to the page rectangle with lower-left corner (a, b) and size
// c x d (a negative size reaches the other way), within the page area.
void ScissorSet(double a, double b, double c, double d);
// The same (the instrument parts' name for it).
void ScissorSet10(double a, double b, double c, double d);
// No clipping: the box back to the whole client area.
void ScissorReSet();
