#include "app/gfx/compass_lists.h"

#include <GL/gl.h>

#include <string>

#include "app/gfx/circles.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/text_codes.h"
#include "app/core/trig.h"
#include "app/gfx/gl_check.h"

namespace {

struct Point2 {
  float x, y;
};

// Right half of the aircraft seen from above, symbol units, nose at +y.
constexpr Point2 kTopView[17] = {{0, 31.5f}, {0.5f, 31.3f}, {1, 30.9f},  {2, 29.5f}, {2.5f, 28.2f},
                                 {3, 26},    {3, 11},       {25, 0},     {25, -2},   {7, 3},
                                 {3, 3},     {3, -9},       {2.5f, -12}, {10, -17},  {10, -19},
                                 {1, -16},   {0, -18}};

// The aircraft seen from the side, nose at +x, fin up.
constexpr Point2 kSideView[19] = {{-18, 2},       {-11, -1.5f}, {-5, -3},       {26.5f, -3},
                                  {28.5f, -2.5f}, {30, -2},     {30.5f, -1.5f}, {30.9f, -0.6f},
                                  {31, -0.3f},    {31, 0.2f},   {30, 0.7f},     {29, 1.1f},
                                  {27.5f, 2.5f},  {26, 3},      {-7, 3},        {-10, 4},
                                  {-16, 10},      {-19, 10},    {-16, 3}};

void TopViewStrip() {
  glBegin(GL_LINE_STRIP);
  for (const Point2& p : kTopView) glVertex2f(p.x, p.y);
  glEnd();
}

// Card geometry in card units: ticks hang inwards from the rim.
constexpr double kCardRim = 153;
constexpr double kLongTick = 14, kShortTick = 8;
constexpr double kLabelSize = 18;

void CompileCompassCard() {
  glDeleteLists(kCompassCardList, 1);
  glNewList(kCompassCardList, GL_COMPILE);
  glLineWidth(2);
  glBegin(GL_LINES);
  for (int a = 0; a <= 360; a += 5) {  // 73 ticks; 360 lands on 0 again
    double len = a % 10 == 0 ? kLongTick : kShortTick;
    glVertex2f(static_cast<float>(kCardRim * MySin(a)), static_cast<float>(kCardRim * MyCos(a)));
    glVertex2f(static_cast<float>((kCardRim - len) * MySin(a)),
               static_cast<float>((kCardRim - len) * MyCos(a)));
  }
  glEnd();
  // Labels in tens of degrees: single digits sit 4 units left of the
  // bearing line, two-digit labels 10 units.
  static const char* const kDigits = "0123456789";
  for (int n = 0; n <= 33; n += 3) {
    if (n < 10) {
      glRoseText(std::string_view(kDigits + n, 1), {}, 4, n * 10, kLabelSize);
    } else {
      glRoseText(std::string_view(kDigits + n / 10, 1), std::string_view(kDigits + n % 10, 1), 10,
                 n * 10, kLabelSize);
    }
  }
  glEndList();
}

}  // namespace

void glRoseText(std::string_view first, std::string_view second, double offset, double bearing,
                double size) {
  glLineWidth(1);
  PushMatrix();
  glRotated(-bearing, 0, 0, 1);
  glTranslated(-offset, 120, 0);
  glScaled(1.2 * size, 1.2 * size, 0);
  // Glyph lists of the display font: 1000 + code; a code without a list
  // (outside 32..201) draws nothing.
  std::string text(first.substr(0, 1));
  text += second.substr(0, 1);
  gfx_text::TraceText("glRoseText", text, 0, -offset, 120, 1.2 * size);
  if (!first.empty()) glCallList(1000 + static_cast<unsigned char>(first[0]));
  if (!second.empty()) glCallList(1000 + static_cast<unsigned char>(second[0]));
  PopMatrix();
}

void CompileAircraftTopList(MirrorBy mirror) {
  glDeleteLists(kAircraftTopList, 1);
  glNewList(kAircraftTopList, GL_COMPILE);
  TopViewStrip();
  if (mirror == MirrorBy::kPushPop) {
    PushMatrix();
    glScalef(-1, 1, 1);
    TopViewStrip();
    PopMatrix();
  } else {
    glScalef(-1, 1, 1);
    TopViewStrip();
    glScalef(-1, 1, 1);
  }
  glEndList();
}

void CompileAircraftSideList() {
  glDeleteLists(kAircraftSideList, 1);
  glNewList(kAircraftSideList, GL_COMPILE);
  glBegin(GL_LINE_LOOP);
  for (const Point2& p : kSideView) glVertex2f(p.x, p.y);
  glEnd();
  glLineWidth(1);
  gldCircle(5, -5.2, 1);  // wheels; gldCircle sets width 2 itself
  gldCircle(25, -5.2, 1);
  glLineWidth(2);
  glEndList();
}

void Relist() {
  CheckError();
  CompileCompassCard();
  CheckError();
  if (glIsList(kAircraftSideList) != GL_TRUE) CompileAircraftSideList();
  CompileAircraftTopList(MirrorBy::kPushPop);
}
