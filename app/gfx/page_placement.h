// Where the instructor pages sit in the window: the user's placement
// (iMenuX/Y/Z, or the full-screen set while FullScreenMode is on), moved
// and scaled only as far as needed for the whole page area to lie inside
// the window and above the command bar and its read-out lines, at any
// window size and aspect.
//
// The page area is laid out for one aspect (-356..356 by -172..197 page
// units); it keeps its proportions: when the window is too narrow or too
// low for it at the user's depth, it is drawn deeper (smaller) until it
// fits the tighter axis, and placed as near to the user's placement as the
// window allows, which centres it on that axis.
#pragma once

struct PagePlacement {
  double x = 0, y = 0, z = -390;  // the model-view translation of the pages
};

// The page area in page units.
inline constexpr double kPageAreaLeft = -356, kPageAreaRight = 356;
// The top takes in the cycle panel's spinners (centred on y = 190, 6 units
// and a line's width across) above the grid's first row.
inline constexpr double kPageAreaBottom = -172, kPageAreaTop = 197;

// The window in the frustum's units at the near plane (-1..1 across the
// square viewport of the longer side, which overhangs the shorter side by
// 40 % below or left and 60 % above or right): what a plane at depth z
// shows of the window is z times this.
struct WindowSpan {
  double x1 = -1, x2 = 1, y1 = -1, y2 = 1;
};
WindowSpan SpanOf(int width, int height);

// A box in the units of what is placed (page or menu units).
struct PlacedBox {
  double x1, y1, x2, y2;
};

// The placement for the current window (ClientWidth x ClientHeight) and
// settings.
PagePlacement FittedPagePlacement();
// The command bar's placement (CommandX/Y/Z) for the current window: the
// user's, unless the bar with its read-out lines would leave the window; it
// is then moved in, and drawn deeper (smaller) where the window is too
// narrow for the whole bar (a portrait window).
PagePlacement FittedBarPlacement();
PagePlacement FitBarPlacement(PagePlacement user, int width, int height);
// The same for a given user placement and window (pixels), with the
// command bar's top edge in the frustum's units (y / depth at the near
// plane), or none when `barTop` is below -1.
PagePlacement FitPagePlacement(PagePlacement user, int width, int height, double barTop);
// The same for any box drawn at the placement.
PagePlacement FitBoxPlacement(PagePlacement user, PlacedBox box, int width, int height,
                              double barTop);
// Where a pop-up of the map (the options menu, the keyboard help) is drawn:
// the user's MenuX/Y/Z, moved, and drawn deeper where the window is too
// small, so that `box` (menu units) lies whole inside the window and above
// the command bar and its read-out lines while the bar is shown.
PagePlacement FittedMenuPlacement(PlacedBox box);
