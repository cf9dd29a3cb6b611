// Clipping to rectangles of the instructor pages: the head-up display,
// the standby instrument and the vertical-profile panel draw each part
// clipped to its box, so that a tape or a ladder never spills over the
// page, and reset the clip afterwards. The rectangle is in page units
// under the page placement the pages are drawn with (page_placement.h);
// the box is rounded to whole pixels (half to even) at its edges.
#pragma once

#include <optional>

// Clips to the page rectangle with lower-left corner (a, b) and size
// c x d (a negative size reaches the other way), within the page area.
void ScissorSet(double a, double b, double c, double d);
// The same (the instrument parts' name for it).
void ScissorSet10(double a, double b, double c, double d);
// No clipping: the box back to the whole client area.
void ScissorReSet();

// A rectangle of the window in whole pixels from the bottom left. Its
// width or height is 0 or less when it holds no whole pixel.
struct WindowBox {
  int left = 0, bottom = 0, width = 0, height = 0;
};
// How the edges of a projected rectangle become whole pixels: to the
// nearest (a clip box that follows the drawing), or inwards to the pixels
// that lie wholly inside (a viewport that must not reach beyond it).
enum class BoxPixels { Nearest, Inside };
// The box in the window of the rectangle (x1, y1)-(x2, y2) of the current
// model-view frame, through the current projection and viewport; none
// when a corner cannot be projected.
std::optional<WindowBox> FrameBoxInWindow(double x1, double y1, double x2, double y2,
                                          BoxPixels edges);
