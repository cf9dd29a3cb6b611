#include "app/ui/status_banner.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/core/setters_state.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/font_letters.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/page_placement.h"
#include "app/gfx/text.h"
#include "app/gfx/tiles.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/files.h"

namespace {

constexpr double kSize = 11;     // em of the banner's text, page units
constexpr double kMinSize = 8;   // smaller is no longer read at a glance at 800 x 600
constexpr float kTextOffsetX = -5;  // the text's centre beside the tile's
constexpr float kCentreY = -10;
constexpr float kDepth = -350;
constexpr double kRoomMargin = 10;  // kept free at the window's sides
constexpr double kTileMargin = 8;   // the tile beyond the text's ends
constexpr const char* kCut = "...";

// The window's width at the banner's depth, in page units: -350..350 in a
// window wider than high, less in a portrait one, whose square viewport
// overhangs it on both sides. The banner is centred on `centre` and has
// `roomHalf` on either side.
struct Room {
  double centre = 0, roomHalf = 350 - kRoomMargin;
};
Room RoomOf(int width, int height) {
  Room r;
  if (width <= 0 || height <= 0) return r;
  const WindowSpan w = SpanOf(width, height);
  const double depth = std::fabs(kDepth);
  r.centre = depth * (w.x1 + w.x2) / 2;
  r.roomHalf = std::max(0.0, depth * (w.x2 - w.x1) / 2 - kRoomMargin);
  return r;
}

// The text as the status line shows it: upper-cased up to the path that
// StatusPathFrom marks, which keeps its spelling, but for the letters the
// fonts have no glyph for (most small accented letters): those in plain
// letters ("w\xF6rds" as "words"), any other such byte as "?", so that
// the path is read with nothing left out.
void ShownText(std::string& text) {
  const size_t pathFrom =
      StatusPathFrom < 0 ? text.size() : std::min(text.size(), static_cast<size_t>(StatusPathFrom));
  for (size_t i = 0; i < pathFrom; ++i) text[i] = plat::UpperCp1252(text[i]);
  // The path came through plat::FileNameToCp1252 (ShowStatusPath): its
  // letters are Windows-1252 already.
  if (NeedsShownName(std::string_view(text).substr(pathFrom)))
    text = text.substr(0, pathFrom) + GlyphLetters(std::string_view(text).substr(pathFrom));
}

// True when glTextCenter's own placement (n characters taken as
// n * size / 2.3 wide) and the tile of half-width 5 per character keep the
// text inside the room.
bool FitsAsCentred(const std::string& text, double roomHalf) {
  const double n = static_cast<double>(text.size());
  const double left = kTextOffsetX - n * kSize / 4.6;
  const double right = left + TextWidthEm(text) * kSize;
  return 5 * n <= roomHalf && left >= -roomHalf && right <= roomHalf;
}

// Shortens the text in the middle ("..." in place of what does not fit at
// `size`), so that both its start and its end stay: the start says what
// happened, the end names the file. Uses `out` as its buffer.
void ShortenInTheMiddle(const std::string& text, double size, double roomHalf,
                        std::string& out) {
  const double room = 2 * roomHalf / size;  // in ems
  size_t keep = text.size();
  do {
    --keep;
    const size_t head = (keep + 1) / 2, tail = keep / 2;
    out.assign(text, 0, head);
    out += kCut;
    out.append(text, text.size() - tail, tail);
  } while (keep > 0 && TextWidthEm(out) > room);
}

// Drawn about the room's centre.
void DrawBanner(const std::string& text, double roomHalf) {
  if (FitsAsCentred(text, roomHalf)) {
    double state = 0;
    glTile(5.0 * text.size(), 12, 2, 0, 0, state);
    ColorLightGrey();
    glTextCenter(text, kTextOffsetX, 0, 0, kSize);
    return;
  }
  // Too wide as placed: made smaller down to kMinSize, then shortened in
  // the middle, and placed by its measured width.
  static std::string shortened;
  const std::string* shown = &text;
  double size = FitSize(text, 2 * roomHalf, kSize);
  if (size < kMinSize) {
    size = kMinSize;
    ShortenInTheMiddle(text, size, roomHalf, shortened);
    shown = &shortened;
  }
  const double width = TextWidthEm(*shown) * size;
  double state = 0;
  glTile(std::min(width / 2 + kTileMargin, roomHalf + kTileMargin), 12, 2, 0, 0, state);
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
  const Room room = RoomOf(ClientWidth, ClientHeight);
  PushMatrix();
  glTranslatef(static_cast<float>(room.centre), kCentreY, kDepth);
  DrawBanner(text, room.roomHalf);
  PopMatrix();
}
