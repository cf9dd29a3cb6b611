#include "app/gfx/scissor.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "app/core/convert.h"
#include "app/core/settings_state.h"
#include "app/gfx/gfx_state.h"

namespace {

// Half the side of the square viewport, in pixels, as a single.
double HalfSide() {
  return static_cast<float>(std::max(ClientWidth, ClientHeight) / 2.0);
}

void SetBox(double left, double bottom, double width, double height) {
  glScissor(CLngClamped(left), CLngClamped(bottom), CLngClamped(width), CLngClamped(height));
}

}  // namespace

void ScissorSet(double a, double b, double c, double d) {
  const double s = HalfSide();
  const bool full = FullScreenMode && WindowMaximised;
  const double x0 = full ? iMenuXFull : iMenuX;
  const double y0 = full ? iMenuYFull : iMenuY;
  double z = full ? iMenuZFull : iMenuZ;
  if (z == 0) z = 1;
  const double left = s - s * (a + x0) / z;
  const double bottom = s - s * (b + y0) / z - 224;
  SetBox(left, bottom, std::fabs(s * c / z), std::fabs(s * d / z));
}

void ScissorSet10(double a, double b, double c, double d) {
  const double s = HalfSide();
  const double x0 = FullScreenMode ? iMenuXFull : iMenuX;
  const double y0 = FullScreenMode ? iMenuYFull : iMenuY;
  double z = std::fabs(FullScreenMode ? iMenuZFull : iMenuZ);
  if (z == 0) z = 1;
  double left = s + s * (a + x0) / z;
  double bottom = s + s * (b + y0) / z;
  const double width = s * c / z, height = s * d / z;
  const double offset = (ClientWidth - ClientHeight) / 2.5;
  if (ClientWidth > ClientHeight)
    bottom -= offset;
  else
    left += offset;
  SetBox(left, bottom, width, height);
}

void ScissorReSet() {
  glScissor(0, 0, ClientWidth, ClientHeight);
}
