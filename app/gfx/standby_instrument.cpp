// The standby instrument: the sequence of a frame (crtISIS) and its
// smaller parts: the frame, the deviation scales and pointers, the heading
// tape, the attitude sphere, the bank scale, the aircraft symbol and the
// altimeter setting and Mach texts. The lists and the tapes are in
// standby_lists.cpp and standby_tapes.cpp.
#include "app/gfx/standby_instrument.h"

#include <GL/gl.h>

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "app/core/aircraft_state.h"
#include "app/core/convert.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/gauges.h"
#include "app/gfx/pens.h"
#include "app/core/radio_state.h"
#include "app/gfx/scissor.h"
#include "app/gfx/standby_parts.h"
#include "app/gfx/standby_state.h"
#include "app/gfx/text.h"
#include "app/gfx/tiles.h"
#include "app/core/geodesy.h"

namespace {

using isis::Placement;

void Loop(std::initializer_list<std::pair<double, double>> points) {
  glBegin(GL_LINE_LOOP);
  for (const auto& p : points) glVertex2d(p.first, p.second);
  glEnd();
}

void Frame() {
  glColor3f(0.7f, 0.7f, 0.7f);
  glBox(-100, -95, 100, 84);
  glBox(-100, -95, -70, 84);
  glBox(100, -95, 70, 84);
  glBox(-70, -75, 70, 84);
  glBox(-70, -70, 70, 70);
}

void DeviationScales() {
  ColorLightGrey();
  for (int n : {-80, -40, 40, 80}) {
    glBox(105, n - 4, 113, n + 4);
    glBox(n - 4, -101, n + 4, -109);
  }
  glBox(103, -1, 115, 1);
  glBox(-1, -99, 1, -111);
}

// A needle byte as a deflection in instrument units: 1..128 to the one
// side, 129..254 to the other (255 and 0 centred), 80 units for 119.
double Deflection(int32_t byte) {
  int32_t d = byte;
  if (d >= 129) d -= 255;
  return d / 119.0 * 80;
}

// Diamonds on the scales: the glideslope (high needle byte) while its flag
// NavsOut8 is set, the localiser (low byte) while NAV1 works (NavsOut1).
void DeviationPointers() {
  const std::optional<int32_t> needles = CLngChecked(NavsOut7);
  if (!needles) return;
  glLineWidth(2);
  ColorPurple();
  if (NavsOut8 != 0) {
    PushMatrix();
    glTranslated(0, -Deflection((*needles & 0xFF00) / 256), 0);
    Loop({{109, 7}, {105, 0}, {109, -7}, {113, 0}});
    PopMatrix();
  }
  if (NavsOut1 != 0) {
    PushMatrix();
    glTranslated(Deflection(*needles & 0xFF), 0, 0);
    Loop({{7, -105}, {0, -109}, {-7, -105}, {0, -101}});
    PopMatrix();
  }
}

void HeadingPointer() {
  glLineWidth(2);
  ColorLightGrey();
  glTriangle2D(0, -76, -4, -69, 4, -69);
}

// The heading label of tape position k (tens of degrees): north is "0".
std::optional<std::string> HeadingLabel(double k) {
  const std::optional<int32_t> deg = CLngChecked(Norm360(10 * k));
  if (!deg) return std::nullopt;
  const int32_t tens = *deg / 10;
  return tens == 36 ? std::string("0") : NumText(tens);
}

// The smoothed heading written below the frame, whole: the tape's clip box
// (the 20 units of the tape) would cut it away, so the clip is off while
// it is written and back on for the rest of the tape. They are written in
// the tape labels' light grey: in the tape's own shade (0.3 grey at half
// alpha) they hardly stand out from the dark page.
void HeadingDigits() {
  const bool clipped = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
  glDisable(GL_SCISSOR_TEST);
  ColorLightGrey();
  glgText(StrNum(ShownDirection(IsisHeading, kAllDigits)), 0, -150, 0, 10);
  if (clipped) glEnable(GL_SCISSOR_TEST);
}

void HeadingTape(const Placement& at) {
  at.Box(-70, -93, 140, 20);
  ColorShadeGrey();
  glRectd(-70, -75, 70, -95);
  // The strip covers 0 to 360 only: near either end it is drawn 90 degrees
  // (nine tick periods) further in.
  double h = IsisHeading;
  if (AcftHdg > 270) h -= 90;
  if (AcftHdg < 100) h += 90;
  HeadingDigits();
  PushMatrix();
  glTranslated(-2.32 * h, 0, 0);
  glCallList(kIsisHeadingStripList);
  PopMatrix();
  const double b = std::floor(IsisHeading / 10);
  const ScaleTexts scale;
  for (int i = -4; i <= 5; ++i) {
    const double k = b + i;
    PushMatrix();
    glTranslated(-2.32 * IsisHeading, -82, 0);
    if (const auto label = HeadingLabel(k))
      glTextCenter(*label, static_cast<float>(23.2 * k), -7, 0, 10);
    PopMatrix();
  }
  ScissorReSet();
}

void Attitude(const Placement& at) {
  at.Box(-70, -70, 140, 140);
  PushMatrix();
  glRotated(IsisBank, 0, 0, 1);
  glTranslated(0, -2.5 * IsisPitch, 0);
  glCallList(kIsisSphereList);
  at.Box(-70, -60, 140, 100);
  glCallList(kIsisPitchLadderList);
  PopMatrix();
  ScissorReSet();
}

// Fixed marks every 10 and 20 degrees and at 45 either side, the zero
// mark, the 30-degree marks, and the roll pointer turned with the bank.
void BankScale() {
  glLineWidth(3);
  ColorLightGrey();
  glArc(0, 0, 60, 315, 405);
  glArcLine(0, 0, 60, 45, 5);
  glArcLine(0, 0, 60, -45, 5);
  for (double a : {20.0, 10.0, -10.0, -20.0}) glArcLine(0, 0, 60, a, 3);
  glTriangle2D(0, 60, -5, 67, 5, 67);
  glRotated(30, 0, 0, 1);
  glTriangleOutline(0, 60, -5, 67, 5, 67);
  glRotated(-60, 0, 0, 1);
  glTriangleOutline(0, 60, -5, 67, 5, 67);
  glRotated(30, 0, 0, 1);
  PushMatrix();
  glRotated(IsisBank, 0, 0, 1);
  glTriangle2D(0, 60, -5, 53, 5, 53);
  PopMatrix();
}

void AircraftSymbol() {
  ColorBlack();
  glRectd(-2, -2, 2, 2);
  glRectd(-20, -2, -40, 2);
  glRectd(20, -2, 40, 2);
  glRectd(20, -2, 24, -8);
  glRectd(-20, -2, -24, -8);
  glLineWidth(2);
  ColorLightGrey();
  glBox(-2, -2, 2, 2);
  Loop({{-20, 2}, {-20, -8}, {-24, -8}, {-24, -2}, {-40, -2}, {-40, 2}});
  Loop({{20, 2}, {20, -8}, {24, -8}, {24, -2}, {40, -2}, {40, 2}});
  ScissorReSet();
}

// The altimeter setting to two decimals; a setting beyond what 16 bits
// hold in hundredths (327.67 inHg) is not shown.
void AltimeterSetting() {
  if (const std::optional<int16_t> hundredths = CIntChecked(NavsOut18 * 100))
    glgText(FormatPattern(*hundredths / 100.0, "00.00") + " IN", 18, 73, 0, 12);
}

void MachNumber() {
  if (IsisMach > 0.4) glgText("M" + FormatPattern(IsisMach, ".000"), -67, 73, 0, 12);
}

}  // namespace

void crtISIS(float x, float y, float scale, int16_t flag, const double& altitude,
             const double& airspeed, const double& heading, const double& mach,
             const double& pitch, const double& bank) {
  const bool given = flag != 0;
  IsisAltitude += ((given ? altitude : AcftAlt) - IsisAltitude) / 10;
  IsisAirspeed += ((given ? airspeed : AcftIAS) - IsisAirspeed) / 10;
  IsisHeading += ((given ? heading : AcftHdg) - IsisHeading) / 10;
  IsisMach = given ? mach : AcftMach;
  IsisPitch = given ? pitch : AcftPitch;
  IsisBank = given ? bank : AcftBank;

  const Placement at{x, y, scale};
  PushMatrix();
  glTranslated(x, y, 0);
  glScaled(scale, scale, scale);
  isis::CompileMissingLists();
  Frame();
  DeviationScales();
  DeviationPointers();
  HeadingPointer();
  HeadingTape(at);
  Attitude(at);
  BankScale();
  AircraftSymbol();
  isis::AltitudeTape(at);
  isis::AirspeedTape(at);
  isis::ReadoutBoxes();
  AltimeterSetting();
  MachNumber();
  isis::Drums(at);
  PopMatrix();
}
