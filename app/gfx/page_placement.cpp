#include "app/gfx/page_placement.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "app/core/aircraft_state.h"
#include "app/core/settings_state.h"
#include "app/core/sim_status_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/overlay_state.h"
#include "app/gfx/text.h"

namespace {

// Room kept free at the window's edges and above the command bar, in
// units of the frustum at the near plane (1 is half the square viewport).
constexpr double kMargin = 0.01;
// The command bar in bar units: its background spans -323..350 across and
// its cells reach 9 units above and below its line. The read-out lines
// ("IAS ... HDG ... ALT", the picked navaid, its distance and course) stand
// on 40, 30 and 20, 11 units high, above the bar while it sits in the lower
// half, 50 units lower while it sits above the window's middle. Room for
// all three is kept while INFO is on, so that a page neither covers the
// read-out nor changes its size when a navaid is picked.
constexpr double kBarLeft = -323, kBarRight = 350, kBarHalfHeight = 9;
constexpr double kReadOutTop = 50, kReadOutBelow = -50 + 20 - 3;

// The link's state word ("NOT CONNECTED", "FLIGHT FREEZE") beside the
// read-out: from 250, 15 units high.
constexpr double kLinkWordLeft = 250, kLinkWordSize = 15;

// The bar's extent in bar units, read-out and all, as it is drawn now.
void BarExtent(double& right, double& bottom, double& top) {
  right = kBarRight;
  bottom = -kBarHalfHeight;
  top = kBarHalfHeight;
  if (!Settings.ShowInfo) return;
  // The link word shows over the map alone: while the link is down, the
  // simulation frozen or slewing.
  const auto pause = static_cast<int64_t>(std::nearbyint(SimPauseState));
  if (!InstructorVisible && (!FsConnected || SimPauseState == 8 || (pause & 3) != 0)) {
    const std::string_view word = !FsConnected ? "NOT CONNECTED" : "FLIGHT FREEZE";
    right = std::max(right, kLinkWordLeft + TextWidthEm(word) * kLinkWordSize);
  }
  if (CommandY <= 0) {
    top = kReadOutTop;
  } else {
    bottom = kReadOutBelow;
  }
}

// v moved into lo..hi; the middle where the range is empty (a bar that
// just fits, by rounding).
double Within(double v, double lo, double hi) {
  return lo <= hi ? std::clamp(v, lo, hi) : (lo + hi) / 2;
}

// The command bar is drawn in this frame (the painter's rule).
bool BarShown() {
  return (CurrentPage == "MAP" && FullScreenMode) || CommandView;
}

// The top of the bar with its read-out lines, in the frustum's units (y /
// depth at the near plane); below -1 when the bar is not drawn.
double BarTop() {
  if (!BarShown()) return -2;
  double right = 0, bottom = 0, top = 0;
  BarExtent(right, bottom, top);
  const PagePlacement bar = FittedBarPlacement();
  return (bar.y + top) / std::fabs(bar.z);
}

}  // namespace

WindowSpan SpanOf(int width, int height) {
  WindowSpan w;
  const double side = std::max(width, height);
  if (width > height) {
    w.y1 = -1 + 2 * 0.4 * (width - height) / side;
    w.y2 = w.y1 + 2.0 * height / side;
  } else if (height > width) {
    w.x1 = -1 + 2 * 0.4 * (height - width) / side;
    w.x2 = w.x1 + 2.0 * width / side;
  }
  return w;
}

PagePlacement FitPagePlacement(PagePlacement user, int width, int height, double barTop) {
  return FitBoxPlacement(user, {kPageAreaLeft, kPageAreaBottom, kPageAreaRight, kPageAreaTop},
                         width, height, barTop);
}

PagePlacement FitBoxPlacement(PagePlacement user, PlacedBox box, int width, int height,
                              double barTop) {
  if (width <= 0 || height <= 0) return user;
  const WindowSpan w = SpanOf(width, height);
  double x1 = w.x1, x2 = w.x2, y1 = w.y1, y2 = w.y2;
  x1 += kMargin;
  x2 -= kMargin;
  y2 -= kMargin;
  y1 = std::max(y1 + kMargin, barTop + kMargin);
  if (x2 <= x1 || y2 <= y1) return user;
  // Deep enough for the page area on both axes, never nearer than the user
  // put it.
  const double depth = std::max({std::fabs(user.z == 0 ? -390 : user.z),
                                 (box.x2 - box.x1) / (x2 - x1), (box.y2 - box.y1) / (y2 - y1)});
  PagePlacement p;
  p.z = -depth;
  p.x = Within(user.x, depth * x1 - box.x1, depth * x2 - box.x2);
  p.y = Within(user.y, depth * y1 - box.y1, depth * y2 - box.y2);
  return p;
}

PagePlacement FitBarPlacement(PagePlacement user, int width, int height) {
  if (width <= 0 || height <= 0 || user.z == 0) return user;
  double right = 0, bottom = 0, top = 0;
  BarExtent(right, bottom, top);
  // The bar may reach the window's side edges (its cells' borders lie
  // inside its background).
  const WindowSpan w = SpanOf(width, height);
  const double x1 = w.x1, x2 = w.x2, y1 = w.y1 + kMargin, y2 = w.y2 - kMargin;
  if (x2 <= x1 || y2 <= y1) return user;
  // Deeper (smaller) only as far as the whole bar needs to fit a narrow
  // (portrait) window; it keeps its place in the window as far as it can.
  const double userDepth = std::fabs(user.z);
  const double depth =
      std::max({userDepth, (right - kBarLeft) / (x2 - x1), (top - bottom) / (y2 - y1)});
  const double k = depth / userDepth;
  PagePlacement p;
  p.z = -depth;
  p.x = Within(user.x * k, depth * x1 - kBarLeft, depth * x2 - right);
  p.y = Within(user.y * k, depth * y1 - bottom, depth * y2 - top);
  return p;
}

PagePlacement FittedBarPlacement() {
  return FitBarPlacement({CommandX, CommandY, CommandZ == 0 ? -390 : CommandZ}, ClientWidth,
                         ClientHeight);
}

PagePlacement FittedPagePlacement() {
  const PagePlacement user = FullScreenMode ? PagePlacement{iMenuXFull, iMenuYFull, iMenuZFull}
                                            : PagePlacement{iMenuX, iMenuY, iMenuZ};
  double right = 0, bottom = 0, top = 0;
  BarExtent(right, bottom, top);
  const PagePlacement bar = FittedBarPlacement();
  const double barTop = CommandView ? (bar.y + top) / std::fabs(bar.z) : -2;
  return FitPagePlacement(user, ClientWidth, ClientHeight, barTop);
}

PagePlacement FittedMenuPlacement(PlacedBox box) {
  return FitBoxPlacement({MenuX, MenuY, MenuZ}, box, ClientWidth, ClientHeight, BarTop());
}
