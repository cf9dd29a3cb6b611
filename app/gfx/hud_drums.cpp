// The rolling digits of the head-up display's readouts. Like the drums of
// a mechanical counter, a digit that is about to change rolls: the
// incoming digit moves down into place as the value grows and the outgoing
// one leaves downwards one and a half times as fast. The last two altitude
// digits roll 14 units per 20 ft, the speed's ones digit 17 units per knot.
//
// Whether a digit rolls is found by rounding a fraction of the value into
// a 16-bit whole number, as the readouts always have. A value whose
// fraction does not fit (an altitude beyond about 3,276,700 ft, a speed
// beyond about 327,600 kt, not-a-number) leaves that digit out.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "app/core/convert.h"
#include "app/gfx/altitude_drum.h"
#include "app/gfx/hud_parts.h"
#include "app/gfx/readout_text.h"
#include "app/gfx/scissor.h"
#include "app/gfx/text.h"

namespace {

// How far the value has yet to go to the next rounding step of
// value / step: (value / step rounded half to even in 16 bits) minus
// value / step; nullopt when the quotient does not fit in 16 bits.
std::optional<double> ToNext(double value, double step) {
  const std::optional<int16_t> r = CIntChecked(value / step);
  if (!r) return std::nullopt;
  return *r - value / step;
}

// Ten-thousands, thousands and hundreds are the 1st, 2nd and 3rd character
// of the value written with at least five digits ("05480").
std::string FiveDigit(double v, size_t pos) {
  return readout::At(FormatPattern(v, "00000"), pos);
}
std::string LastDigit(double v) {
  return readout::Last(StrNum(v), 1);
}

void Text(const std::string& s, double x, double y, double size) {
  glgText(s, static_cast<float>(x), static_cast<float>(y), 0, size);
}

// Draws with the scissor box cut down to the rectangle (x1, y1)-(x2, y2)
// of the current frame (within the box already set, the readout's), then
// puts the box back. A drum's window is one row high: the digit at rest
// shows alone, and a rolling one shares the window with the digit it
// replaces; the rows above and below stay hidden, as behind a counter's
// window.
template <typename Draw>
void InWindow(double x1, double y1, double x2, double y2, Draw&& draw) {
  GLint kept[4];
  glGetIntegerv(GL_SCISSOR_BOX, kept);
  const bool wasOn = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
  if (const std::optional<WindowBox> box = FrameBoxInWindow(x1, y1, x2, y2, BoxPixels::Nearest)) {
    int left = box->left, bottom = box->bottom;
    int right = left + box->width, top = bottom + box->height;
    if (wasOn) {
      left = std::max(left, kept[0]);
      bottom = std::max(bottom, kept[1]);
      right = std::min(right, kept[0] + kept[2]);
      top = std::min(top, kept[1] + kept[3]);
    }
    glScissor(left, bottom, std::max(0, right - left), std::max(0, top - bottom));
    glEnable(GL_SCISSOR_TEST);
  }
  draw();
  glScissor(kept[0], kept[1], kept[2], kept[3]);
  if (!wasOn) glDisable(GL_SCISSOR_TEST);
}

// The drums' windows in their digit frames. The altitude's small digits
// (size 16) stand on y = -5 with rows 14 apart; its large ones (size 22)
// stand on -6. The speed's digits (size 23) stand on -6 with rows 17
// apart. Across, the windows reach the whole readout (its box clips).
constexpr double kAltSmallBottom = -5.5, kAltSmallTop = 8.5;
constexpr double kAltLargeBottom = -6.5, kAltLargeTop = 10.5;
constexpr double kSpeedBottom = -6.1, kSpeedTop = 10.9;
constexpr double kWide = 1000;

// Thousands and ten-thousands, larger, rolling over the same last 20 ft as
// the hundreds; or the marks in their place at low altitude.
void AltitudeUpperDigits(double a, double b) {
  if (a > 990) {
    if (const std::optional<double> c = ToNext(a, 1000)) {
      if (*c > 0 && *c < 0.02) {
        const double d = 680 * *c;
        Text(FiveDigit(b + 1000, 2), 26, d - 6, 22);
        Text(FiveDigit(b, 2), 26, (d - 20) * 1.5, 22);
      } else {
        Text(FiveDigit(b, 2), 26, -6, 22);
      }
    }
    if (const std::optional<double> c = ToNext(a, 10000)) {
      if (*c > 0 && *c < 0.002) {
        const double d = 6800 * *c;
        Text(FiveDigit(b + 10000, 1), 16, d - 6, 22);
        if (b > 10000) Text(FiveDigit(b, 1), 16, (d - 20) * 1.5, 22);
      } else if (b >= 10000) {
        Text(FiveDigit(b, 1), 16, -6, 22);
      }
    }
    if (a < 9980) {  // a dim block where the ten-thousands digit would be
      hud::DimGreen();
      glRectd(17, -6, 24, 8);
    }
  } else if (a < 0) {
    Text("M", 22, -4, 12);  // below sea level
  } else {
    hud::DimGreen();  // a dim block in place of both upper digits
    glRectd(17, -6, 35, 8);
  }
}

}  // namespace

void hud::AltitudeDigits(double a) {
  const double b = 20 * std::floor(a / 20);  // the altitude rounded down to 20 ft
  InWindow(-kWide, kAltSmallBottom, kWide, kAltSmallTop, [&] {
    DrawAltitudeDrum(a, 46);  // the last two digits
    // Hundreds: rolls over the last 20 ft before it changes.
    if (const std::optional<double> c = ToNext(a, 100)) {
      if (*c > 0 && *c < 0.2) {
        const double d = 68 * *c;
        Text(FiveDigit(b + 100, 3), 37, d - 5, 16);
        Text(FiveDigit(b, 3), 37, (d - 19) * 1.5, 16);
      } else {
        Text(FiveDigit(b, 3), 37, -5, 16);
      }
    }
  });
  InWindow(-kWide, kAltLargeBottom, kWide, kAltLargeTop, [&] { AltitudeUpperDigits(a, b); });
}

namespace {

// The speed's three columns, in the digit frame.
void SpeedColumns(double speed) {
  double v = speed;
  const double n = std::floor(v);
  const double f = (n - v) * 17;  // 0 down to almost -17
  // Ones: three rows, shifted up by one knot from six tenths on.
  if (const std::optional<int32_t> tenths = CLngChecked(std::floor(10 * v))) {
    if (*tenths % 10 > 5) {
      Text(LastDigit(n + 2), 25, f + 28, 23);
      Text(LastDigit(n + 1), 25, f + 11, 23);
      Text(LastDigit(n), 25, f - 6, 23);
    } else {
      Text(LastDigit(n + 1), 25, f + 11, 23);
      Text(LastDigit(n), 25, f - 6, 23);
      Text(LastDigit(n - 1), 25, f - 23, 23);
    }
  }
  // Tens: roll over the last knot before they change.
  const double m = std::floor(n / 10);
  if (const std::optional<double> c = ToNext(v, 10)) {
    if (*c > 0 && *c < 0.1) {
      Text(LastDigit(m + 1), 13, f + 11, 23);
      Text(LastDigit(m), 13, 1.5 * f - 6, 23);
    } else {
      Text(LastDigit(m), 13, -6, 23);
    }
  }
  // Above 800 kt the readout drops its hundreds. This frame only: the
  // shared airspeed is left as the poll wrote it.
  if (v > 800) v = 0;
  if (v > 99.39) {
    const double h = std::floor(m / 10);
    if (const std::optional<double> c = ToNext(v, 100)) {
      if (*c > 0 && *c < 0.01) {
        Text(LastDigit(h + 1), 2, f + 11, 23);
        Text(LastDigit(h), 2, 1.5 * f - 6, 23);
      } else {
        Text(LastDigit(h), 2, -6, 23);
      }
    }
  }
}

}  // namespace

void hud::SpeedDigits(double speed) {
  InWindow(-kWide, kSpeedBottom, kWide, kSpeedTop, [speed] { SpeedColumns(speed); });
}
