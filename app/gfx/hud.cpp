// The head-up display view: the sequence of its parts (crtHUD), the frame
// brackets, the bank scale, the heading rose and the small readouts.
#include "app/gfx/hud.h"

#include <GL/gl.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include "app/core/aircraft_state.h"
#include "app/core/convert.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/hud_parts.h"
#include "app/gfx/pens.h"
#include "app/gfx/scissor.h"
#include "app/gfx/text.h"
#include "app/core/trig.h"
#include "app/gfx/gl_check.h"

namespace {

void Loop(std::initializer_list<std::pair<double, double>> points) {
  glBegin(GL_LINE_LOOP);
  for (const auto& p : points) glVertex2d(p.first, p.second);
  glEnd();
}

// Brackets around the tapes; their vertical strokes (x = -156 and 183) are
// the tapes' inner edges. Drawn with the caller's line width.
void FrameBrackets() {
  glLine2D(-190, 80, -156, 80);
  glLine2D(-156, 80, -156, -80);
  glLine2D(-156, -80, -190, -80);
  glLine2D(231, 80, 183, 80);
  glLine2D(183, 80, 183, -80);
  glLine2D(183, -80, 231, -80);
}

// The bank scale above the attitude group, centred on (13.5, 110), with
// its pointer turned by the bank; then, in the same push, the heading rose
// centred on (13.5, -155). Ticks every 10 degrees to 30 either side.
void BankScaleAndRose(double x, double y) {
  PushMatrix();
  glTranslated(13.5, 110, 0);
  glLineWidth(2);
  Loop({{0, 54}, {-4, 61}, {4, 61}});
  for (int n : {-30, -20, -10, 10, 20, 30})
    glLine2D(54 * MySin(n), 54 * MyCos(n), 60 * MySin(n), 60 * MyCos(n));
  glRotated(AcftBank, 0, 0, 0.1);
  Loop({{-4.15, 46.5}, {4.15, 46.5}, {8, 40}, {-8, 40}});
  Loop({{0, 54}, {-4, 47}, {4, 47}});
  glRotated(-AcftBank, 0, 0, 0.1);

  glTranslated(-13.5, -110, 0);
  glTranslated(13.5, -155, 0);
  ScissorSet(x - 140, y - 172, 310, 300);
  Loop({{0, 54}, {-4, 61}, {4, 61}});  // lubber mark
  glBegin(GL_LINES);
  glVertex2d(54, 0);
  glVertex2d(60, 0);
  glVertex2d(-54, 0);
  glVertex2d(-60, 0);
  glEnd();
  hud::ScaleFlat(0.36);
  glRotated(AcftHdg, 0, 0, 1);
  glCallList(hud::kRoseList);
  glRotated(-AcftHdg, 0, 0, 1);
  hud::ScaleFlat(1 / 0.36);
  PopMatrix();
  ScissorReSet();
  CheckError();
}

// Ground speed, vertical speed and Mach at the foot of the view.
void NumericReadouts() {
  hud::Green();
  glgText("GS", -124.7f, -84.7f, 0, 12);
  glgText(FormatPattern(AcftGS, "000"), -124.7f, -94.7f, 0, 12);
  // The vertical speed in whole hundreds, kept in 16 bits: beyond about
  // +-32,700 ft/min it does not fit, and the value is left out rather
  // than shown wrong.
  if (const std::optional<int16_t> r = CIntChecked(AcftVS / 100)) {
    const int v = *r * 100;
    if (v >= -32768 && v <= 32767) glgText(FormatPattern(v, "000"), 99, -99.8f, 0, 17);
  }
  glgText("VS", 146.4f, -98.8f, 0, 16);
  if (AcftMach >= 0.4) glgText(FormatPattern(AcftMach, ".000"), -193.5f, -98.4f, 0, 18);
}

}  // namespace

void crtHUD(double x, double y) {
  CheckError();
  PushMatrix();
  glTranslated(x, y, 0);
  hud::Green();
  FrameBrackets();
  hud::AttitudeGroup(x, y);
  hud::AltitudeTape(x, y, AcftAlt, AcftRadAlt);
  hud::SpeedTape(x, y, AcftIAS);
  BankScaleAndRose(x, y);
  NumericReadouts();
  PopMatrix();
}
