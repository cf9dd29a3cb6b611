#include "app/ui/status_banner.h"

#include <GL/gl.h>

#include <cmath>
#include <string>
#include <string_view>

#include "app/core/convert.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/text.h"
#include "app/gfx/tiles.h"
#include "app/gfx/dialog_state.h"
#include "platform/clock.h"
#include "platform/files.h"

void StatusBannerFrame() {
  if (StatusText.empty()) return;
  static std::string text;
  const std::string_view all = StatusText;
  const size_t slash = all.find('/');
  text.assign(all.substr(0, slash));
  double seconds = 1;
  if (slash != std::string_view::npos) {
    const std::string_view rest = all.substr(slash + 1);
    seconds = Val(rest.substr(0, rest.find('/')));
  }
  if (seconds < 1) seconds = 1;

  const float now = plat::SecondsSinceMidnight();
  if (StatusTime == 0) {
    StatusTime = now;
  } else if (seconds < std::fabs(StatusTime - now)) {
    // Time is up; the banner is still drawn in this frame.
    StatusText.clear();
    StatusTime = 0;
  }
  if (text.empty()) return;

  for (char& c : text) c = plat::UpperCp1252(c);
  PushMatrix();
  glTranslatef(0, -10, -350);
  double state = 0;
  glTile(5.0 * text.size(), 12, 2, 0, 0, state);
  ColorLightGrey();
  glTextCenter(text, -5, 0, 0, 11);
  PopMatrix();
}
