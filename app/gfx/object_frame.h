// Framing the OBJECTS page's 3-D view. The model list draws in one space:
// the model's own units for "VT" vertices, metres east and north of the
// file's geographic origin for labels and polygons (heights in metres).
// The box of what it draws is gathered while the list is compiled, and a
// view frames a box by centring it on the page's origin and scaling it to
// the middle of the page area.
#pragma once

// The box itself is ObjDrawnBox (objects_state.h).

// Empties the box (ClearObjects does, with the tables).
void ClearDrawnBox();
// Grows the box by one drawn point.
void GrowDrawnBox(double x, double y, double z);

// A view of the OBJECTS page: the scale and the offsets (before scaling).
struct ObjectViewFrame {
  double scale = 1, offX = 0, offY = 0, offZ = 0;
};

// Half the width and half the height (page units) around the page's origin
// that a framed box fills at most: the page area (712 x 369 units, from
// y = -172) with room left for the page's own texts and the perspective of
// a turned model.
inline constexpr double kFrameHalfWidth = 300, kFrameHalfHeight = 150;

// The view that centres the box on the page's origin and scales it so that
// its largest half-span fits kFrameHalfWidth across and kFrameHalfHeight up
// and down (z counts as up and down, where a turn brings it). A box of no
// size keeps the scale at 1.
ObjectViewFrame FrameBox(double minX, double maxX, double minY, double maxY, double minZ,
                         double maxZ);
// The view that frames everything the model list draws; scale 1 and no
// offsets when it draws nothing.
ObjectViewFrame FrameDrawnBox();
