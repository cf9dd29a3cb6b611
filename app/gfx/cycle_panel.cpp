#include "app/gfx/cycle_panel.h"

#include <GL/gl.h>

#include <cmath>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/convert.h"
#include "app/core/startup_state.h"
#include "app/gfx/colors_matrix.h"
#include "app/core/cycle_panel_state.h"
#include "app/gfx/pens.h"
#include "app/gfx/text.h"
#include "app/core/trig.h"
#include "app/gfx/dialog_state.h"
#include "platform/clock.h"

namespace {

constexpr float kDataX = 260, kFrameX = 280, kRowY = 190;  // spinner centres, page units
constexpr float kWideShift = 130;                          // panel shift on a wide screen
constexpr float kSpinnerScale = 0.3f;                      // spinner shape and count text
constexpr float kWindow = 1;                               // counting window, seconds
constexpr float kLongOutage = 300;  // seconds without a link before the data spinner hides
constexpr float kTextSize = 20;
constexpr float kGreen = 0.1f, kTextGreen = 0.7f;

// The spinner: nine segments from step s on, 45 degrees apart; each is a
// chord of the outer (20) and the inner (16) circle, so the ninth lies on
// the first and, drawn last, is the one seen. Segment colours come from
// colour(n), n = 0 for the first.
template <class Colour>
void Spinner(int16_t step, Colour colour) {
  for (int n = 0; n < 9; ++n) {
    const double a = 45.0 * (step + n);
    colour(n);
    for (double r : {20.0, 16.0}) {
      glLine2D(r * MySin(a + 45), r * MyCos(a + 45), r * MySin(a), r * MyCos(a));
    }
  }
}

void GreenSegment(int n) {
  glColor3f(kGreen, kGreen * (n + 1), kGreen);  // 0.1 to 0.9
}

// A count as the panel writes it: rounded to a whole number and laid out
// by the pattern "0#" right-aligned in two characters (the leftmost digits
// of a count above 99 are cut, as the page texts are).
std::string CountText(float count) {
  std::string t = FormatPattern(CIntClamped(count), "0#");
  return t.size() >= 2 ? t.substr(t.size() - 2) : std::string(2 - t.size(), ' ') + t;
}

// Closes the counting window once it is more than a second old: the last
// count becomes the window's, and a new window starts now. At midnight the
// clock falls back to 0, and the large difference closes the window at once.
void CloseWindowIfDue(float& start, int16_t& count, float& last, float now) {
  if (std::fabs(start - now) <= kWindow) return;
  last = count;
  count = 0;
  start = now;
}

void WatchLink(CyclePanelState& p, float now) {
  if (FsConnected) {
    p.outageStart = 0;
    p.longOutage = false;
  } else if (p.outageStart == 0) {
    p.outageStart = now;
  } else {
    p.longOutage = std::fabs(p.outageStart - now) > kLongOutage;
  }
}

void CountTick(CyclePanelState& p, float now) {
  if (TickMenu == p.lastTick) return;
  CloseWindowIfDue(p.dataWindowStart, p.dataCount, p.dataLastCount, now);
  ++p.dataCount;
  if (p.dataStep >= 6) p.dataStep = 0;
  ++p.dataStep;
  p.lastTick = CLngClamped(TickMenu);
}

void DrawDataSpinner(const CyclePanelState& p) {
  if (p.longOutage) return;
  glPushMatrix();
  glTranslatef(kDataX, kRowY, 0);
  glScalef(kSpinnerScale, kSpinnerScale, kSpinnerScale);
  if (FsConnected) {
    Spinner(p.dataStep, GreenSegment);
    glColor3f(kGreen, kTextGreen, kGreen);
    glgText(CountText(p.dataLastCount), -9, -6, 0, kTextSize);
  } else {
    Spinner(p.dataStep, [](int) { ColorRed(); });
  }
  glPopMatrix();
}

void CountFrame(CyclePanelState& p, float now) {
  if (p.frameStep > 6) p.frameStep = 0;
  ++p.frameStep;
  CloseWindowIfDue(p.frameWindowStart, p.frameCount, p.frameLastCount, now);
  ++p.frameCount;
}

// The captions show in the frame spinner's space; the pointer test uses the
// unshifted spinner positions also on a wide screen.
void Captions() {
  if (CurrentPage != "MAP" || !(std::fabs(MouseGLY - kRowY) < 10)) return;
  if (std::fabs(MouseGLX - kDataX) < 5) glgText("FS DATA CYCLE", -120, -40, 0, kTextSize);
  if (std::fabs(MouseGLX - kFrameX) < 5) glgText("INSTRUCTOR CYCLE", -80, -40, 0, kTextSize);
}

}  // namespace

void CycleDisp() {
  CyclePanelState& p = CyclePanel;
  const float now = plat::SecondsSinceMidnight();
  glPushMatrix();
  if (WideScreen) glTranslatef(kWideShift, 0, 0);
  WatchLink(p, now);
  CountTick(p, now);
  DrawDataSpinner(p);

  CountFrame(p, now);
  glPushMatrix();
  glTranslatef(kFrameX, kRowY, 0);
  glScalef(kSpinnerScale, kSpinnerScale, kSpinnerScale);
  Spinner(p.frameStep, GreenSegment);
  glColor3f(kGreen, kTextGreen, kGreen);
  glgText(CountText(p.frameLastCount), -9, -6, 0, kTextSize);
  Captions();
  glPopMatrix();
  glPopMatrix();
}
