// The two tapes of the head-up display with their labels and readout
// boxes: the altitude tape right of the attitude group (one view unit per
// 4 ft, or per foot on the low-altitude scale below 2500 ft radio
// altitude) and the speed tape left of it (1.4 view units per knot).
#include <GL/gl.h>

#include <cmath>
#include <optional>
#include <string>

#include "app/core/convert.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/hud_parts.h"
#include "app/gfx/readout_text.h"
#include "app/gfx/scissor.h"
#include "app/gfx/text.h"
#include "app/core/trig.h"
#include "app/gfx/gl_check.h"

namespace {

constexpr double kLowAltitude = 2500;  // ft of radio altitude: the low-altitude scale below

// The readout boxes' outlines in view units (without their pointers): the
// altitude's x = 193.4..233.4, y = -11.2..11.2; the speed's x =
// -196.7..-168.35, y = -14.7..14.7.
constexpr double kAltBoxLeft = 193.4, kAltBoxRight = 233.4, kAltBoxHalfHeight = 11.2;
constexpr double kSpeedBoxLeft = -196.7, kSpeedBoxRight = -168.35, kSpeedBoxHalfHeight = 14.7;

// Labels every 200 ft within 600 ft of the altitude a, their baselines 5
// units below their level: the thousands digit from 1000 to 9999 ft (only
// above 2500 ft radio altitude, where the low-altitude scale is off) and
// the two-digit thousands from 10000 ft.
void AltitudeLabels(double a, double radioAltitude) {
  for (int n = -600; n <= 600; n += 200) {
    const double l = 200 * std::floor((a + n) / 200);
    const double y = RoundHalfEven(l - a - 22) / 4 + 0.5;
    if (l < 1000) continue;
    if (l < 10000) {
      if (radioAltitude > kLowAltitude)
        glgText(FormatPattern(std::floor(l / 1000), "0"), 17, static_cast<float>(y), 0, 14);
    } else {
      glgText(FormatPattern(std::floor(l / 1000), "00"), 9, static_cast<float>(y), 0, 14);
    }
  }
}

// Labels every 20 kt within 80 kt of the speed, from 40 kt up; a speed of
// four digits shows its last three.
void SpeedLabels(double speed) {
  for (int n = -80; n <= 80; n += 20) {
    const std::optional<int32_t> v = CLngChecked(20 * std::floor((speed + n) / 20));
    if (!v || *v <= 30) continue;
    const float y = static_cast<float>(*v - speed - 2.5);
    const std::string digits = "00" + NumText(*v);
    if (*v <= 99)
      glgText(readout::Last(digits, 2), -42, y, 0, 8);
    else
      glgText(readout::Last(digits, 3), -48, y, 0, 8);
  }
}

}  // namespace

void hud::AltitudeTape(double x, double y, double altitude, double radioAltitude) {
  PushMatrix();
  glTranslated(181, 0, 0);  // the altitude frame
  PushMatrix();
  CheckError();
  ScissorSet(x + 150, y - 80, 100, 160);
  CheckError();
  glTranslated(2, 0, 0);  // reference line on the bracket at x = 183
  // The tape: the low-altitude scale at one unit per foot with the ground
  // at 0, or the altitude within its thousand at a quarter unit per foot.
  // An altitude beyond 32-bit whole numbers has no thousand: no tape.
  const bool low = radioAltitude < kLowAltitude;
  std::optional<int32_t> within;
  if (!low) within = CLngChecked(altitude);
  if (low) {
    glTranslated(0, -radioAltitude, 0);
    glCallList(kLowAltitudeScaleList);
  } else if (within) {
    glTranslated(0, -(*within % 1000) / 4.0, 0);
    glCallList(altitude < 1000 ? kAltitudeTapeLowList : kAltitudeTapeList);
  }
  PopMatrix();
  CheckError();

  PushMatrix();
  glTranslated(3, 0, 0);  // the label frame, x = 184 of the view
  ScissorReSet();
  ScissorSet(x + 160, y - 80, 100, 160);
  Green();
  {
    const ScaleTexts scale;
    AltitudeLabels(altitude, radioAltitude);
  }
  PopMatrix();
  ScissorReSet();

  // Readout box: a black field under an outline with a pointer towards the
  // tape (x = 189.4..233.4, y = -11.2..11.2 of the view). The field ends at
  // the outline's right edge (x = 52.4 here): reaching on to 95 it showed as
  // a black block beside the box on the page's background. The box reaches
  // 2.4 units further right than the counter's first layout (231), which
  // cut the last digit of five at the edge.
  ColorBlack();
  glRectd(10, -12, kAltBoxRight - 181, 12);
  Green();
  glTranslated(-46, -160, 0);
  ScaleFlat(1.6);
  glBegin(GL_LINE_LOOP);
  const double right = (kAltBoxRight - 181 + 46) / 1.6;  // 61.5
  const double box[][2] = {{right, 93}, {36.5, 93},  {36.5, 98}, {34, 100},
                           {36.5, 102}, {36.5, 107}, {right, 107}};
  for (const auto& p : box) glVertex2d(p[0], p[1]);
  glEnd();
  ScaleFlat(0.625);
  glTranslated(46, 160, 0);

  // The digits stay inside the outline (the drums cut their own rows).
  ScissorSet(x + kAltBoxLeft, y - kAltBoxHalfHeight, kAltBoxRight - kAltBoxLeft, 2 * kAltBoxHalfHeight);
  ScaleFlat(0.8);  // the digit frame
  Green();
  {
    const ScaleTexts scale;
    AltitudeDigits(altitude);
  }
  ScissorReSet();
  PopMatrix();
}

void hud::SpeedTape(double x, double y, double speed) {
  CheckError();
  PushMatrix();
  ScissorSet(x - 200, y - 80, 100, 160);
  // Below 100 kt the tape is shifted by the speed; above, by the speed
  // within its hundred plus 60.
  const double s =
      speed < 100 ? -speed : -((speed / 100 - std::floor(speed / 100)) * 100 + 60);
  ScaleFlat(1.4);
  glTranslated(-92, 0, 0);
  Green();
  glTranslated(10, s, 0);  // the tape frame: origin (-114.8, 0) of the view
  glCallList(kSpeedTapeList);
  glTranslated(0, -s, 0);
  Green();
  {
    const ScaleTexts scale;
    SpeedLabels(speed);
  }

  // Readout box, pointing right towards the tape (x = -196.7..-163.1,
  // y = -14.7..14.7 of the view).
  ScaleFlat(1.5);
  glTranslated(11, -100, 0);
  ScissorReSet();
  ColorBlack();
  glRectd(-50, 93, -35, 107);
  Green();
  glBegin(GL_LINE_LOOP);
  const double box[][2] = {{-50, 93},    {-36.5, 93},  {-36.5, 98}, {-34, 100},
                           {-36.5, 102}, {-36.5, 107}, {-50, 107}};
  for (const auto& p : box) glVertex2d(p[0], p[1]);
  glEnd();
  Green();

  ScissorSet(x + kSpeedBoxLeft, y - kSpeedBoxHalfHeight, kSpeedBoxRight - kSpeedBoxLeft,
             2 * kSpeedBoxHalfHeight);
  Green();
  CheckError();
  ScaleFlat(0.35);
  glTranslated(-143, 284, 0);  // the digit frame
  {
    const ScaleTexts scale;
    SpeedDigits(speed);
  }
  ScissorReSet();
  PopMatrix();
}
