// The FLIGHT CONTROLS page: one diagram of where the controls stand (axis
// inputs green, the simulator's control positions white, trims yellow,
// PARK red) and the fly-by-wire block's values beside it.
#include <GL/gl.h>

#include <array>
#include <cmath>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/convert.h"
#include "app/core/link_api.h"
#include "app/core/step_guard.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/gauges.h"
#include "app/gfx/pens.h"
#include "app/gfx/text.h"
#include "app/gfx/fixed_pages_state.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/pages/flight_controls_scale.h"
#include "app/instructor/pages/page_sections.h"

namespace {

// Brings the four trim globals up to date for the frame, so it has to run before Symbols and
// Captions read them. From version 8 the raw words replace the plain trims once their sign is
// restored: 65036 becomes -500. SignedTrim leaves an already negative value alone, so converting a
// value twice does no harm.
void Trims() {
  RunStep([] { zq::fsTrimEx(TrimRudder, TrimAileron, TrimRudderRaw, TrimAileronRaw); });
  if (SimVersion >= 8) {
    TrimAileronRaw = SignedTrim(TrimAileronRaw);
    TrimRudderRaw = SignedTrim(TrimRudderRaw);
    TrimRudder = TrimRudderRaw;
    TrimAileron = TrimAileronRaw;
  }
}

// Drawn before the symbols so that the grey lines lie beneath them. Each entry is x1, y1, x2, y2;
// Symbols and Captions repeat these positions as plain numbers, so a scale that moves here must
// move there too.
void ScaleLines() {
  glColor3f(0.3f, 0.3f, 0.3f);
  static constexpr std::array<std::array<float, 4>, 8> kLines{{{0, -50, 0, 50},
                                                               {-50, 0, 50, 0},
                                                               {-50, -70, 50, -70},
                                                               {70, -50, 70, 50},
                                                               {90, -50, 90, 50},
                                                               {-70, -50, -70, 50},
                                                               {-90, -50, -90, 50},
                                                               {-120, -50, -120, 50}}};
  for (const auto& l : kLines) glCrossMark(l[0], l[1], l[2], l[3]);
}

// Deflections swing both ways from the middle of a scale: 16384 raw gives 49.7 of the 50 units.
// Levers and brakes instead run from one end over the full 100 units.
void Symbols(double fullScale) {
  ColorGreen();
  glSymbol(1, 0, 0, 0, Deflection(AxisIn1));
  glSymbol(2, 0, 0, Deflection(AxisIn2), 0);
  glSymbol(2, 0, -70, Deflection(AxisIn3), 0);
  ColorYellow();
  // A trim of exactly 0 draws no yellow mark, which leaves the centre to the axis and control
  // symbols.
  if (TrimRudder != 0) glSymbol(3, 0, -70, Deflection(TrimRudder), 0);
  if (TrimAileron != 0) glSymbol(3, 0, 0, Deflection(TrimAileron), 0);
  ColorGreen();
  // Maps 0..16384 onto the scale's -50..50, as a short bar across the line at x = 90.
  const double t = AxisIn5 / 16384 * 100 - 50;
  glLine2D(85, t, 95, t);
  // A raw 0 comes back as 8192, the "no axis" value tested below, so that lever gets no green
  // symbol. Raw -16384 gives 0 and raw 16384 gives the full 100 units.
  const double s1 = ThrottleInput(ReadSimOr0(0x3330, 2));
  const double s2 = ThrottleInput(ReadSimOr0(0x3332, 2));
  if (s1 != 8192) glSymbol(-1, 90, -50, 0, s1 / 16384 * 100);
  if (s2 != 8192) glSymbol(-2, 90, -50, 0, s2 / 16384 * 100);
  glColor3f(1, 1, 1);
  glSymbol(1, 70, 0, 0, Deflection(Control6));
  glSymbol(1, 0, 0, 0, Deflection(Control3));
  glSymbol(2, 0, 0, Deflection(Control4), 0);
  glSymbol(2, 0, -70, Deflection(Control5), 0);
  // Dividing by 163.83 turns a raw 16383 into 100 units, the whole length of the scale.
  glSymbol(-2, 90, -50, 0, ReadSimOr0(0x088C, 2) / 163.83);
  glSymbol(-1, 90, -50, 0, ReadSimOr0(0x0924, 2) / 163.83);
  // These two start at the top end (50) and grow downwards, hence the minus sign.
  glSymbol(1, -90, 50, 0, -Control2 * 100 / kDeflectionFull);
  glSymbol(1, -70, 50, 0, -Control1 * 100 / kDeflectionFull);
  // The divisor depends on the simulator version; with the matching one a fully pressed brake
  // reaches 100 units, the top of the scale.
  glSymbol(-1, -120, -50, 0, CtlInBrakeLeft / fullScale * 100);
  glSymbol(-2, -120, -50, 0, ControlIn9 / fullScale * 100);
}

// The scales below the diagram stand 20 units apart (spoilers and flaps,
// trim and throttles): a caption centred on its scale by its own width and
// condensed to 16 units keeps a gap from its neighbour's, where centring by
// an even character width ran "TRM" and "THR" together as one word.
constexpr double kCaptionEm = 10, kLaneRoom = 16;

void ScaleCaption(std::string_view text, double x, double y) {
  const double wide = TextWidthEm(text) * kCaptionEm;
  // Captions are only ever condensed, never stretched: one 20 units wide gets 0.8 and starts 8
  // units left of x.
  const double narrow = wide > kLaneRoom ? kLaneRoom / wide : 1;
  // The baseline as glTextCenter places it: a 3.5th of the em below y.
  glgTextNarrow(text, static_cast<float>(x - wide * narrow / 2),
                static_cast<float>(y - kCaptionEm / 3.5), kCaptionEm, narrow);
}

void Captions(bool park) {
  ColorSkyBlue();
  ScaleCaption("THR", 90, -60);
  ScaleCaption("TRM", 70, -60);
  ScaleCaption("FLP", -70, -60);
  glTextCenter("RUD", 0, -80, 0, 10);
  glTextCenter("ELE", 0, 60, 0, 10);
  ScaleCaption("SPL", -90, -60);
  ScaleCaption("BRK", -120, -60);
  if (park) {
    ColorRed();
    glTextCenter("PARK", -120, -70, 0, 10);
  }
  ColorSkyBlue();
  glTextCenter("A", -57, 8, 0, 10);
  glTextCenter("I", -57, 0, 0, 10);
  glTextCenter("L", -57, -8, 0, 10);
  ColorGreen();
  glTextCenter("AXIS INPUT IN GREEN", -70, -95, 0, 5);
  glColor3f(1, 1, 1);
  glTextCenter("CTRL OUTPUT IN WHITE", 60, -95, 0, 5);
  // The legend goes by the rounded trims, so a trim of 0.5 or less either way does not bring it
  // up.
  if (RoundHalfEven(TrimAileron) != 0 || RoundHalfEven(TrimRudder) != 0) {
    ColorYellow();
    glTextCenter("AILERON/RUDDER TRIM", 0, -95, 0, 5);
  }
}

// Slots count down a column of 22, so 178 to 188 stand under the FBW heading at 177, with gaps at
// the unused numbers.
void ValueList() {
  SetSlot(193, "SCRIPT@");
  SetSlot(195, "CENTR CTRLS@");
  SetSlot(177, "FBW");
  struct Value {
    int slot;
    const char* caption;
    int32_t offset;
    int16_t size;
  };
  static constexpr std::array<Value, 7> kValues{{{178, "GATE1", 0x5490, 1},
                                                 {179, "GATE2", 0x5491, 1},
                                                 {180, "THR1%", 0x5914, 2},
                                                 {181, "THR2%", 0x5916, 2},
                                                 {185, "SPAR", 0x5910, 1},
                                                 {186, "SPL%", 0x591C, 2},
                                                 {188, "FLPS", 0x5911, 1}}};
  for (const Value& v : kValues) {
    SetSlot(v.slot, std::string(v.caption) + StrNum(ReadSimOr0(v.offset, v.size)));
  }
}

}  // namespace

void FlightControlsSection() {
  Trims();
  glLineWidth(2);
  PushMatrix();
  // The shift comes before the scaling and is therefore not enlarged: a diagram y of 50 lands at
  // 1.5 * 50 + 20 = 95.
  glTranslated(0, 20, 0);
  glScaled(1.5, 1.5, 1.5);
  ScaleLines();
  // Both brake words are read each time; BrakeScaleOf uses the first below version 8 and the
  // second from version 8 on.
  const BrakeScale brakes = BrakeScaleOf(SimVersion, ReadSimOr0(0x0BC4, 2), ReadSimOr0(0x0BC8, 2));
  Symbols(brakes.fullScale);
  Captions(brakes.park);
  ValueList();
  PopMatrix();
}
