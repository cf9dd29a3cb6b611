#include "app/ui/status_banner.h"

#include <GL/gl.h>

#include <cmath>
#include <string>

#include "app/gfx/colors_matrix.h"
#include "app/gfx/text.h"
#include "app/gfx/tiles.h"
#include "app/gfx/dialog_state.h"
#include "platform/clock.h"
#include "platform/files.h"

void StatusBannerFrame() {
  if (StatusText.empty()) return;
  static std::string text;
  text.assign(StatusText);
  const double seconds = StatusSeconds < 1 ? 1 : StatusSeconds;

  const float now = plat::SecondsSinceMidnight();
  if (StatusTime == 0) {
    StatusTime = now;
  } else if (seconds < std::fabs(StatusTime - now)) {
    // Time is up; the banner is still drawn in this frame.
    StatusText.clear();
    StatusSeconds = 0;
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
