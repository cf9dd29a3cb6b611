#include "app/gfx/page_placement.h"

#include <algorithm>
#include <cmath>

#include "app/core/settings_state.h"
#include "app/gfx/gfx_state.h"

namespace {

// Room kept free at the window's edges and above the command bar, in
// units of the frustum at the near plane (1 is half the square viewport).
constexpr double kMargin = 0.01;
// The command bar's cells reach 9 units above its line; its read-out line
// ("IAS ... HDG ... ALT" at 20, 11 high), while shown, 30, or it lies
// below the bar's line when the bar sits above the window's middle.
constexpr double kBarHalfHeight = 9, kReadOutTop = 30;

}  // namespace

PagePlacement FitPagePlacement(PagePlacement user, int width, int height, double barTop) {
  if (width <= 0 || height <= 0) return user;
  // The window in the frustum's units: the square viewport of the longer
  // side overhangs the shorter one by 40 % below (left) and 60 % above
  // (right).
  const double side = std::max(width, height);
  double x1 = -1, x2 = 1, y1 = -1, y2 = 1;
  if (width > height) {
    y1 = -1 + 2 * 0.4 * (width - height) / side;
    y2 = y1 + 2.0 * height / side;
  } else if (height > width) {
    x1 = -1 + 2 * 0.4 * (height - width) / side;
    x2 = x1 + 2.0 * width / side;
  }
  x1 += kMargin;
  x2 -= kMargin;
  y2 -= kMargin;
  y1 = std::max(y1 + kMargin, barTop + kMargin);
  if (x2 <= x1 || y2 <= y1) return user;
  // Deep enough for the page area on both axes, never nearer than the user
  // put it.
  const double depth = std::max({std::fabs(user.z == 0 ? -390 : user.z),
                                 (kPageAreaRight - kPageAreaLeft) / (x2 - x1),
                                 (kPageAreaTop - kPageAreaBottom) / (y2 - y1)});
  PagePlacement p;
  p.z = -depth;
  p.x = std::clamp(user.x, depth * x1 - kPageAreaLeft, depth * x2 - kPageAreaRight);
  p.y = std::clamp(user.y, depth * y1 - kPageAreaBottom, depth * y2 - kPageAreaTop);
  return p;
}

PagePlacement FittedPagePlacement() {
  const PagePlacement user = FullScreenMode ? PagePlacement{iMenuXFull, iMenuYFull, iMenuZFull}
                                            : PagePlacement{iMenuX, iMenuY, iMenuZ};
  const double barDepth = std::fabs(CommandZ == 0 ? -390 : CommandZ);
  const double above = Settings.ShowInfo && CommandY <= 0 ? kReadOutTop : kBarHalfHeight;
  const double barTop = CommandView ? (CommandY + above) / barDepth : -2;
  return FitPagePlacement(user, ClientWidth, ClientHeight, barTop);
}
