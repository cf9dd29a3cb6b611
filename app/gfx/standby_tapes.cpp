// The standby instrument's tapes, readout boxes and rolling digits, drawn
// from the smoothed values it keeps (standby_state.h). The altitude tape
// moves one unit per 5 ft, the airspeed tape one unit per half knot; the
// altitude drum rolls 14 units per 20 ft, the airspeed drum 16 per knot.
#include <GL/gl.h>

#include <cmath>
#include <optional>
#include <string>

#include "app/core/convert.h"
#include "app/gfx/altitude_drum.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/pens.h"
#include "app/gfx/readout_text.h"
#include "app/gfx/scissor.h"
#include "app/gfx/standby_instrument.h"
#include "app/gfx/standby_parts.h"
#include "app/gfx/standby_state.h"
#include "app/gfx/text.h"
#include "app/gfx/tiles.h"

namespace {

void Text(const std::string& s, double x, double y, double size) {
  glgText(s, static_cast<float>(x), static_cast<float>(y), 0, size);
}

// The whole-number remainder of a value rounded half to even; nullopt when
// the value is beyond 32-bit whole numbers (the tape is then left out).
std::optional<int32_t> Remainder(double v, int32_t m) {
  const std::optional<int32_t> whole = CLngChecked(v);
  if (!whole) return std::nullopt;
  return *whole % m;
}

}  // namespace

void isis::Placement::Box(double left, double bottom, double width, double height) const {
  ScissorSet10(x + left * scale, y + bottom * scale, width * scale, height * scale);
}

void isis::AltitudeTape(const Placement& at) {
  ColorShadeGrey();
  glRectd(70, 84, 100, -95);
  at.Box(70, -95, 30, 179);
  PushMatrix();
  if (const std::optional<int32_t> r = Remainder(IsisAltitude, 1000)) {
    glTranslated(0, -*r / 5.0, 0);
    glCallList(kIsisAltitudeScaleList);
  }
  PopMatrix();
  ScissorReSet();
}

void isis::AirspeedTape(const Placement& at) {
  ColorShadeGrey();
  glRectd(-70, 84, -100, -95);
  PushMatrix();
  at.Box(-100, -95, 30, 179);
  if (const std::optional<int32_t> r = Remainder(10 * IsisAirspeed, 1000)) {
    glTranslated(0, -*r / 5.0, 0);
    glCallList(kIsisAirspeedTicksList);
  }
  PopMatrix();
  // Labels every 20 kt from 40 kt, each drawn twice over itself (the
  // second time with at least three digits).
  ColorLightGrey();
  const ScaleTexts scale;
  for (int i = -80; i <= 80; i += 20) {
    const double v = std::floor((IsisAirspeed + i) / 20) * 20;
    if (v < 30) continue;
    const float y = static_cast<float>(2 * (v - IsisAirspeed));
    glTextCenter(readout::Last("00" + NumText(v), 3), -85, y, 0, 16);
    glTextCenter(FormatPattern(v, "000"), -85, y, 0, 16);
  }
  ScissorReSet();
}

void isis::ReadoutBoxes() {
  ColorBlack();
  glLine2D(70, -95, 70, 84);
  glLine2D(-70, -95, -70, 84);
  glRectd(100, -10, 48, 10);
  glRectd(-100, -10, -65, 10);
  ColorLightGrey();
  glLineWidth(1);
  glBox(100, -10, 48, 10);
  glBox(-100, -10, -65, 10);
  glTextCenter(FormatPattern(IsisAirspeed, "000"), -82, 0, 0, 20);
  // Thousands and hundreds of the altitude; the last two digits are on the
  // drum beside them.
  const std::string five = readout::Last("     " + FormatPattern(IsisAltitude, "0"), 5);
  glTextCenter(readout::First(five, 3), 64, 0, 0, 20);
  ScissorReSet();
}

void isis::Drums(const Placement& at) {
  const ScaleTexts scale;
  // Windows, open towards their readout boxes.
  ColorBlack();
  glRectd(101, -15, 80, 15);
  glRectd(-64, -15, -77, 15);
  ColorLightGrey();
  glLineWidth(1);
  glLine2D(-64, -15, -77, -15);
  glLine2D(-64, 15, -77, 15);
  glLine2D(-64, 15, -64, -15);
  glLine2D(-77, 15, -77, 10);
  glLine2D(-77, -15, -77, -10);
  glLine2D(100, -15, 80, -15);
  glLine2D(100, 15, 100, -15);
  glLine2D(100, 15, 80, 15);
  glLine2D(80, -10, 80, -15);
  glLine2D(80, 10, 80, 15);

  // Altitude: the last two digits in steps of 20 ft.
  at.Box(80, -15, 20, 30);
  DrawAltitudeDrum(IsisAltitude, 81);
  ScissorReSet();

  // Airspeed: the ones digit, knot by knot.
  at.Box(-80, -15, 20, 30);
  {
    const double b = std::floor(IsisAirspeed);
    const double o = (b - IsisAirspeed) * 16;
    auto digit = [](double v) { return readout::Last("0" + NumText(v), 1); };
    Text(digit(b + 2), -76, o + 27, 20);
    Text(digit(b + 1), -76, o + 11, 20);
    Text(digit(b), -76, o - 5, 20);
    Text(digit(b - 1), -76, o - 21, 20);
  }
  ScissorReSet();
}
