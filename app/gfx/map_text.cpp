// Text placed by the map's transform lists: map labels, the world layer's
// pairs of characters, and the three unused map-centre and zoom variants.
#include <GL/gl.h>

#include <cmath>

#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/aircraft_state.h"
#include "app/core/step_guard.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/text.h"
#include "app/gfx/text_codes.h"

using gfx_text::CallTextCodes;
using gfx_text::CodesPass;
using gfx_text::FillTextCodes;
using gfx_text::IsBlank;
using gfx_text::TraceText;

namespace {

// Map-text transform lists, rebuilt by the map painter every frame: 6 turns
// text against the map rotation and sizes it for zoom and font size, 9 is
// the map-centre variant, 16 the half-size variant.
constexpr GLuint kMapTextList = 6, kCentreTextList = 9, kHalfTextList = 16;

void CallEach(std::string_view text, GLuint base) {
  // The unsigned loop variable keeps codes above 127 positive: byte 200 with base 1000 calls list
  // 1200.
  for (unsigned char c : text) glCallList(base + c);
}

}  // namespace

void glRotText(std::string_view text, double lat, double lon, int16_t scale, int16_t,
               double angle) {
  if (IsBlank(text)) return;
  const int n = FillTextCodes(text);
  // Degrees become minutes of arc with longitude as x: lon 10.5, lat 50 gives (630, 3000).
  const float mx = static_cast<float>(lon * 60), my = static_cast<float>(lat * 60);
  auto frame = [&] {
    if (angle != 0) glRotatef(static_cast<float>(angle), 0, 0, 1);
    glCallList(kMapTextList);
  };
  PushMatrix();
  glTranslatef(mx, my, 0);
  // Scale 0 means no extra scaling; handed to glScalef it would collapse the text to a point.
  if (scale != 0) glScalef(scale, scale, 0);
  CodesPass(n, 1000, [&] {
    frame();
    TraceText("glRotText", text.substr(0, n), 0, lon * 60, lat * 60, scale);
  });
  if (Settings.FontSmooth == 1) {
    glLineWidth(0.3f);
    glColor3f(0.5f, 0.5f, 0.5f);
    CodesPass(n, 2000, frame);
  }
  PopMatrix();
}

// Draws at most two characters, the first of each argument. The shift by 67 stands between the
// turn and the scale, so it turns with the angle but keeps its length at any scale.
void glPairText(std::string_view first, std::string_view second, double angle, double scale) {
  // Thrown before PushMatrix, so a failed call leaves the matrix stack balanced.
  if (first.empty()) throw StepFailed("glPairText without a first character");
  auto frame = [&] {
    glRotatef(static_cast<float>(-angle), 0, 0, 1);
    glTranslatef(0, 67, 0);
    glScalef(static_cast<float>(scale), static_cast<float>(scale), 0);
  };
  const unsigned char c1 = first[0];
  const bool two = !second.empty();
  const unsigned char c2 = two ? second[0] : 0;
  PushMatrix();
  frame();
  glColor3f(1, 1, 1);
  if (TextTraceOn) {
    std::string pair(1, char(c1));
    if (two) pair += char(c2);
    TraceText("glPairText", pair, 0, 0, 67, scale);
  }
  glCallList(1000 + c1);
  if (two) glCallList(1000 + c2);
  if (Settings.FontSmooth == 1) {
    ColorBlack();
    // Returns to the caller's matrix before frame() runs again; otherwise the second turn, shift
    // and scale would add to the first.
    PopMatrix();
    PushMatrix();
    glLineWidth(1);
    frame();
    glCallList(2000 + c1);
    if (two) glCallList(2000 + c2);
  }
  PopMatrix();
}

// The factors are multiplied in place and only handed back, without affecting this text: a window
// 1600 wide doubles widthFactor, and a repeated call on the same variable doubles it again.
void glMapText(std::string_view text, double& widthFactor, double& heightFactor) {
  widthFactor *= ClientWidth / 800.0;
  heightFactor *= ClientHeight / 600.0;
  PushMatrix();
  glTranslatef(static_cast<float>(MapLon * 60), static_cast<float>(MapLat * 60), 0);
  glRotatef(static_cast<float>(MapRotation), 0, 0, 1);
  glCallList(kCentreTextList);
  TraceText("glMapText", text, 0, MapLon * 60, MapLat * 60, 0);
  CallEach(text, 1000);
  PopMatrix();
}

namespace {

// The caller must have pushed the matrix and must pop it afterwards: the second pass pops that
// entry and pushes a fresh one, so the depth is unchanged on return.
void ZoomTextAt(const char* proc, std::string_view text, double a, double b) {
  auto frame = [&] {
    glTranslatef(static_cast<float>(a * 60), static_cast<float>(b * 60), 0);
    glScalef(2, 2, 0);
    glCallList(kHalfTextList);
  };
  frame();
  TraceText(proc, text, 0, a * 60, b * 60, 2);
  CallEach(text, 1000);
  if (Settings.FontSmooth == 1) {
    PopMatrix();
    PushMatrix();
    frame();
    glLineWidth(1);
    CallEach(text, 2000);
  }
}

// The sign of the zoom is dropped: 1000 and -1000 both give 2.
double ZoomFactor() {
  return std::fabs(Settings.Zoom / 500);
}

}  // namespace

// Overwrites the caller's a and b with the converted position. With a zoom factor of 1, a = 74
// becomes 100, 73, then 7.3, and b = 160 becomes 100, 7, then 0.7.
void glZoomOffsetText(std::string_view text, double& a, double& b) {
  const double z = ZoomFactor();
  PushMatrix();
  a = a / 0.74;
  b = b / 1.6;
  b = b - 93;
  a = a - 27;
  b = b / 10 * z;
  a = a / 10 * z;
  ZoomTextAt("glZoomOffsetText", text, a, b);
  PopMatrix();
}

// Scales a and b in place too, so passing the same variables again applies the zoom twice.
void glZoomText(std::string_view text, double& a, double& b) {
  const double z = ZoomFactor();
  PushMatrix();
  b = b * z;
  a = a * z;
  ZoomTextAt("glZoomText", text, a, b);
  PopMatrix();
}
