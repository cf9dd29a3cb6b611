// Scissor boxes from rectangles in instructor-page units.
//
// The system never enables the scissor test, so these boxes clip nothing;
// the head-up display, the standby instrument and the vertical-profile
// panel set them around their parts and reset them afterwards. Pixel values
// are rounded half to even. The page placement (iMenuX/Y/Z or the Full
// variants) is the translation the pages are drawn under.
#pragma once

// Box for the page rectangle with lower-left corner (a, b) and size c x d.
// Placement by FullScreenMode and a maximised window; the vertical offset
// of the viewport is taken as a fixed 224 pixels.
void ScissorSet(double a, double b, double c, double d);
// The same by FullScreenMode alone, with the viewport offset (W - H) / 2.5
// worked out; a negative size reaches OpenGL, which refuses it.
void ScissorSet10(double a, double b, double c, double d);
// The whole client area.
void ScissorReSet();
