/*
 * Gathers the box of the drawn points and turns it into centring offsets and a scale. The point
 * count, not the box, tells whether anything was drawn, so clearing resets both. Growing must be
 * finished before framing.
 */
#include "app/gfx/object_frame.h"

#include <algorithm>
#include <cmath>

#include "app/gfx/objects_state.h"

void ClearDrawnBox() {
  ObjDrawnBox = {};
  ObjDrawnPoints = 0;
}

void GrowDrawnBox(double x, double y, double z) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return;
  if (ObjDrawnPoints == 0) {
    ObjDrawnBox = {x, y, z, x, y, z};
  } else {
    ObjDrawnBox[0] = std::min(ObjDrawnBox[0], x);
    ObjDrawnBox[1] = std::min(ObjDrawnBox[1], y);
    ObjDrawnBox[2] = std::min(ObjDrawnBox[2], z);
    ObjDrawnBox[3] = std::max(ObjDrawnBox[3], x);
    ObjDrawnBox[4] = std::max(ObjDrawnBox[4], y);
    ObjDrawnBox[5] = std::max(ObjDrawnBox[5], z);
  }
  if (ObjDrawnPoints < INT32_MAX) ++ObjDrawnPoints;
}

ObjectViewFrame FrameBox(double minX, double maxX, double minY, double maxY, double minZ,
                         double maxZ) {
  ObjectViewFrame f;
  f.offX = -(minX + maxX) / 2;
  f.offY = -(minY + maxY) / 2;
  f.offZ = -(minZ + maxZ) / 2;
  // Example: x 0 to 1200, y 0 to 150, flat z give ratios 2, 0.5 and 0, so scale 0.5 and offX -600.
  const double ratio = std::max({std::fabs(maxX - minX) / 2 / kFrameHalfWidth,
                                 std::fabs(maxY - minY) / 2 / kFrameHalfHeight,
                                 std::fabs(maxZ - minZ) / 2 / kFrameHalfHeight});
  if (ratio > 0 && std::isfinite(ratio)) f.scale = 1 / ratio;
  if (!std::isfinite(f.offX) || !std::isfinite(f.offY) || !std::isfinite(f.offZ)) f = {};
  return f;
}

ObjectViewFrame FrameDrawnBox() {
  if (ObjDrawnPoints == 0) return {};
  const auto& b = ObjDrawnBox;
  // The box holds three minima, then three maxima; FrameBox takes a pair per axis.
  return FrameBox(b[0], b[3], b[1], b[4], b[2], b[5]);
}
