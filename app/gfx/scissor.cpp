/*
 * Turns rectangles into whole window pixels. ScissorSet cuts a page rectangle to the page area,
 * projects two opposite corners through the fitted placement and leaves the scissor test on until
 * ScissorReSet. The sides it had to cut are kept in ScissorPageCutEdges, which describes the
 * latest box only. FrameBoxInWindow works from the current GL matrices and viewport instead, and
 * changes no GL state.
 */
#include "app/gfx/scissor.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "app/core/convert.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/page_placement.h"

namespace {

// A page point to window pixels (from the bottom left), through the page
// placement, the frustum of half-width 1 at depth 1, and the square
// viewport the resize handler sets.
void PageToWindow(double u, double v, const PagePlacement& at, double& x, double& y) {
  const double w = ClientWidth, h = ClientHeight;
  const double side = std::max(w, h);
  // The square viewport is as wide as the longer side, so it overhangs the shorter one: a 1000 by
  // 600 window gives side 1000, left 0 and bottom -160.
  const double left = w > h ? 0 : std::round(0.4 * (w - h));
  const double bottom = w > h ? -std::round(0.4 * (w - h)) : 0;
  // A placement at depth 0 counts as depth 1, which avoids dividing by zero.
  const double depth = std::fabs(at.z) > 0 ? std::fabs(at.z) : 1;
  x = left + side / 2 * (1 + (u + at.x) / depth);
  y = bottom + side / 2 * (1 + (v + at.y) / depth);
}

}  // namespace

void ScissorSet(double a, double b, double c, double d) {
  const PagePlacement at = FittedPagePlacement();
  // Never beyond the page area: a part's box may reach past it.
  const double u1 = std::clamp(std::min(a, a + c), kPageAreaLeft, kPageAreaRight);
  const double u2 = std::clamp(std::max(a, a + c), kPageAreaLeft, kPageAreaRight);
  const double v1 = std::clamp(std::min(b, b + d), kPageAreaBottom, kPageAreaTop);
  const double v2 = std::clamp(std::max(b, b + d), kPageAreaBottom, kPageAreaTop);
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  PageToWindow(u1, v1, at, x1, y1);
  PageToWindow(u2, v2, at, x2, y2);
  // Sorted so that glScissor gets no negative width or height, which it would reject.
  const int32_t left = CLngClamped(std::min(x1, x2)), right = CLngClamped(std::max(x1, x2));
  const int32_t bottom = CLngClamped(std::min(y1, y2)), top = CLngClamped(std::max(y1, y2));
  glScissor(left, bottom, right - left, top - bottom);
  glEnable(GL_SCISSOR_TEST);
  // An edge that clamping moved is a cut by the page area, not the part's own edge.
  ScissorPageCutEdges = (u1 != std::min(a, a + c) ? kEdgeLeft : 0) |
                        (u2 != std::max(a, a + c) ? kEdgeRight : 0) |
                        (v1 != std::min(b, b + d) ? kEdgeBottom : 0) |
                        (v2 != std::max(b, b + d) ? kEdgeTop : 0);
}

void ScissorSet10(double a, double b, double c, double d) {
  ScissorSet(a, b, c, d);
}

void ScissorReSet() {
  glScissor(0, 0, ClientWidth, ClientHeight);
  glDisable(GL_SCISSOR_TEST);
  ScissorPageCutEdges = 0;
}

std::optional<WindowBox> FrameBoxInWindow(double x1, double y1, double x2, double y2,
                                          BoxPixels edges) {
  GLdouble mv[16], pr[16];
  GLint vp[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  glGetIntegerv(GL_VIEWPORT, vp);
  GLdouble ax = 0, ay = 0, bx = 0, by = 0, z = 0;
  if (gluProject(x1, y1, 0, mv, pr, vp, &ax, &ay, &z) != GL_TRUE ||
      gluProject(x2, y2, 0, mv, pr, vp, &bx, &by, &z) != GL_TRUE)
    return std::nullopt;
  const bool inside = edges == BoxPixels::Inside;
  // Edges at 10.2 and 20.7 give left 11 and width 9 for Inside, but 10 and 11 for Nearest.
  const auto low = [inside](double v) {
    return CLngClamped(inside ? std::ceil(v) : std::round(v));
  };
  const auto high = [inside](double v) {
    return CLngClamped(inside ? std::floor(v) : std::round(v));
  };
  WindowBox box;
  box.left = low(std::min(ax, bx));
  box.bottom = low(std::min(ay, by));
  box.width = high(std::max(ax, bx)) - box.left;
  box.height = high(std::max(ay, by)) - box.bottom;
  return box;
}
