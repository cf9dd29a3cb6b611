// The instructor pages with a fixed layout: SCAN, HUD, TEST, VPATH, SLEW,
// ATTITUDE, INSTRUMENTS and MALF TEST
// (OBJECTS is objects_page.cpp). Their buttons are acted on
// by the instructor menu actions (the unmarked labels of VPATH, ATTITUDE
// and INSTRUMENTS included); SLEW and MALF TEST have no actions.
#include <GL/gl.h>

#include <array>
#include <string>

#include "app/core/startup_state.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/hud.h"
#include "app/gfx/pens.h"
#include "app/gfx/scissor.h"
#include "app/core/trig.h"
#include "app/gfx/gl_check.h"
#include "app/gfx/fixed_pages_state.h"
#include "app/instructor/page_grid.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/pages/page_sections.h"
#include "app/map/vertical_profile.h"
#include "app/navdata/radio_check.h"
#include "app/navdata/radio_scan.h"
#include "platform/library.h"

namespace {

struct Label {
  int slot;
  const char* text;
};

template <size_t N>
void Write(const std::array<Label, N>& labels) {
  for (const Label& l : labels) SetSlot(l.slot, l.text);
}

}  // namespace

void ScanSection() {
  ScanLines();
}

// The head-up display stands 15 page units below the page's centre: its
// attitude group reaches 215 units above its origin and the page area only
// 197, so at the centre the page's top edge cut the +10 degree labels
// (their tops about 200 units up in level flight). 15 units down leaves
// them some 12 units (2.5 degrees of pitch) below the edge, and the rose's
// side marks (155 units below the origin) 2 units above the page area's
// bottom (-172).
constexpr double kHudPageY = -15;

void HudSection() {
  crtHUD(0, kHudPageY);
  CheckError();
}

void TestSection() {
  glBegin(GL_POLYGON);
  glColor3f(0, 0, 0);
  glVertex2f(0, 0);
  glColor3f(0.8f, 0.8f, 0.8f);
  glVertex2f(100, 0);
  glColor3f(0, 0, 0);
  glVertex2f(100, 100);
  glVertex2f(0, 100);
  glEnd();
}

// The vertical profile of the flight plan from the map's centre, drawn by
// the moving map's profile panel (matrix kept, scissor reset).
void VPathProfileSection() {
  DrawVPathPage();
  CheckError();
}

// A slew arrow beside its button, outside the button's tile: an arrow is
// 26 units along its direction and 16 across (9 high when tilted), so its
// centre stands 15 units beyond the edge it points away from (12 for the
// tilted forward and backward arrows, right of their buttons).
struct SlewArrow {
  int slot;
  enum Side { kAbove, kBelow, kLeft, kRight } side;
  float turn, tilt;
};

void DrawSlewArrow(const SlewArrow& a) {
  const CellBox b = CellBoxOf(a.slot);
  const double midX = (b.x1 + b.x2) / 2, midY = (b.y1 + b.y2) / 2;
  double x = midX, y = midY;
  switch (a.side) {
    case SlewArrow::kAbove: y = b.y2 + 15; break;
    case SlewArrow::kBelow: y = b.y1 - 15; break;
    case SlewArrow::kLeft: x = b.x1 - 15; break;
    case SlewArrow::kRight: x = b.x2 + (a.tilt != 0 ? 12 : 15); break;
  }
  glnArrow(x, y, a.turn, 1, a.tilt);
}

void SlewSection() {
  static constexpr std::array<Label, 9> kButtons{{{96, "STOP@"},
                                                  {74, "LEFT@"},
                                                  {118, "RIGHT@"},
                                                  {94, "UP@"},
                                                  {98, "DOWN@"},
                                                  {50, "FORWARD@"},
                                                  {54, "BACKWARD@"},
                                                  {78, "YAW LEFT@"},
                                                  {122, "YAW RIGHT@"}}};
  Write(kButtons);
  static constexpr std::array<Label, 5> kSpeeds{{{60, "SPEED .25@"},
                                                 {82, "SPEED 2@"},
                                                 {104, "SPEED 8@"},
                                                 {126, "SPEED 16@"},
                                                 {148, "SPEED 32@"}}};
  for (size_t i = 0; i < kSpeeds.size(); ++i) {
    SetSlot(kSpeeds[i].slot, kSpeeds[i].text);
    if (SlewSpeed == static_cast<int16_t>(i + 1)) SetSlot(kSpeeds[i].slot, SlotText(kSpeeds[i].slot) + "*");
  }
  if (SlewSpeed == 0) SlewSpeed = 1;
  // The arrows once the buttons stand, beside them as the grid lays them
  // out (drawn at fixed points they lay under the buttons).
  static constexpr std::array<SlewArrow, 8> kArrows{{{50, SlewArrow::kRight, 0, 45},
                                                     {54, SlewArrow::kRight, 180, -45},
                                                     {94, SlewArrow::kAbove, 0, 0},
                                                     {74, SlewArrow::kLeft, 270, 0},
                                                     {118, SlewArrow::kRight, 90, 0},
                                                     {78, SlewArrow::kLeft, 270, 0},
                                                     {122, SlewArrow::kRight, 90, 0},
                                                     {98, SlewArrow::kBelow, 180, 0}}};
  for (const SlewArrow& a : kArrows) DrawSlewArrow(a);
}

void VPathLabelsSection() {
  SetSlot(1, "CLIMB");
  if (CduMode6 == 0) SetSlot(2, "FMC NOT DETECTED&");
  static constexpr std::array<Label, 7> kLabels{{{23, "-100 NM"},
                                                 {45, "-10 NM"},
                                                 {46, "-5000 FT"},
                                                 {67, "+10 NM"},
                                                 {68, "+5000 FT"},
                                                 {89, "+100 NM"},
                                                 {111, "DESCENT"}}};
  Write(kLabels);
}

// The buttons that choose the side the model view (a page view,
// app/gfx/page_views.h) shows the aircraft from.
void AttitudeSection() {
  static constexpr std::array<Label, 4> kViews{{{1, "SIDE^"}, {2, "REAR^"}, {3, "FRONT^"}, {4, "TOP^"}}};
  Write(kViews);
}

void InstrumentsLabelsSection() {
  SetSlot(133, "AUTOMATIC SCAN");
  if (plat::ExeBaseName() == "zqinstr") {
    SetSlot(15, "HUD");
    SetSlot(16, "TEST");
  }
}

void InstrumentsRadioSection() {
  RadioCheckLines();
}

void MalfTestSection() {
  static constexpr std::array<Label, 15> kLayout{{
      {1, "LEFT/@"},
      {23, "PACK OVERHEAT/@@!"},
      {67, "RIGHT/@"},
      {4, "LEFT/@"},
      {26, "PACK OVERPRESSURE/@@"},
      {70, "RIGHT/@"},
      {7, "LEFT/@"},
      {29, "PACK FAIL/@@"},
      {73, "RIGHT/@"},
      {111, "LEFT/ENG@"},
      {133, "DESCRIPTION OF MALFUNCTION /AS A LONG TEXT OF 50 C@@@"},
      {177, "RIGHT/ENG@"},
      {114, "LEFT/@"},
      {136, "AUTO CABIN PRESSURE/CONTROLLER FAIL@@"},
      {180, "RIGHT/@"},
  }};
  Write(kLayout);
}
