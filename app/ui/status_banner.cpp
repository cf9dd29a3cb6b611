#include "app/ui/status_banner.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/core/setters_state.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/text.h"
#include "app/gfx/tiles.h"
#include "app/gfx/dialog_state.h"
#include "platform/clock.h"
#include "platform/files.h"

namespace {

constexpr double kSize = 11;     // em of the banner's text, page units
constexpr double kMinSize = 8;   // smaller is no longer read at a glance at 800 x 600
constexpr float kCentreX = -5;   // where the text is centred
constexpr float kCentreY = -10;
constexpr float kDepth = -350;
// The overlays' frustum spans -1..1 at the near plane 1, so the plane of
// the banner spans -350..350 across the window whatever its size; the
// room keeps a margin of 10 on either side.
constexpr double kRoomHalf = 340;
constexpr double kTileMargin = 8;  // the tile beyond the text's ends
constexpr const char* kCut = "...";

// The text as the status line shows it: upper-cased up to the path that
// StatusPathFrom marks, which keeps its spelling.
void ShownText(std::string& text) {
  const size_t pathFrom =
      StatusPathFrom < 0 ? text.size() : std::min(text.size(), static_cast<size_t>(StatusPathFrom));
  for (size_t i = 0; i < pathFrom; ++i) text[i] = plat::UpperCp1252(text[i]);
}

// True when glTextCenter's own placement (n characters taken as
// n * size / 2.3 wide) and the tile of half-width 5 per character keep the
// text inside the room.
bool FitsAsCentred(const std::string& text) {
  const double n = static_cast<double>(text.size());
  const double left = kCentreX - n * kSize / 4.6;
  const double right = left + TextWidthEm(text) * kSize;
  return 5 * n <= kRoomHalf && left >= -kRoomHalf && right <= kRoomHalf;
}

// Shortens the text in the middle ("..." in place of what does not fit at
// `size`), so that both its start and its end stay: the start says what
// happened, the end names the file. Uses `out` as its buffer.
void ShortenInTheMiddle(const std::string& text, double size, std::string& out) {
  const double room = 2 * kRoomHalf / size;  // in ems
  size_t keep = text.size();
  do {
    --keep;
    const size_t head = (keep + 1) / 2, tail = keep / 2;
    out.assign(text, 0, head);
    out += kCut;
    out.append(text, text.size() - tail, tail);
  } while (keep > 0 && TextWidthEm(out) > room);
}

void DrawBanner(const std::string& text) {
  if (FitsAsCentred(text)) {
    double state = 0;
    glTile(5.0 * text.size(), 12, 2, 0, 0, state);
    ColorLightGrey();
    glTextCenter(text, kCentreX, 0, 0, kSize);
    return;
  }
  // Too wide as placed: made smaller down to kMinSize, then shortened in
  // the middle, and placed by its measured width.
  static std::string shortened;
  const std::string* shown = &text;
  double size = FitSize(text, 2 * kRoomHalf, kSize);
  if (size < kMinSize) {
    size = kMinSize;
    ShortenInTheMiddle(text, size, shortened);
    shown = &shortened;
  }
  const double width = TextWidthEm(*shown) * size;
  double state = 0;
  glTile(std::min(width / 2 + kTileMargin, kRoomHalf + kTileMargin), 12, 2, 0, 0, state);
  ColorLightGrey();
  // glTextCenter's baseline for the same centre.
  glgText(*shown, static_cast<float>(-width / 2), static_cast<float>(-size / 3.5), 0, size);
}

}  // namespace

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

  ShownText(text);
  PushMatrix();
  glTranslatef(0, kCentreY, kDepth);
  DrawBanner(text);
  PopMatrix();
}
