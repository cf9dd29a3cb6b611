#include "app/gfx/tiles.h"

#include <GL/gl.h>

#include <cmath>

#include "app/core/convert.h"
#include "app/core/settings_state.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/text.h"
#include "app/gfx/fuel_state.h"

namespace {

void V(double x, double y) {
  glVertex2f(static_cast<float>(x), static_cast<float>(y));
}

// Tile shades: black, the face and the lit bevel.
constexpr double kShadow = 0, kFace = 0.2, kLit = 0.4;

void Shade(double level) {
  double alpha = 0;  // glCS turns it into 0.95
  glCS(level, alpha);
}

struct Pt {
  double x, y;
};

// One bevel quad: the outer edge o1-o2 in the given shade, the inner edge
// i1-i2 in the face shade.
void Bevel(double outer, Pt o1, Pt o2, Pt i1, Pt i2) {
  Shade(outer);
  V(o1.x, o1.y);
  V(o2.x, o2.y);
  Shade(kFace);
  V(i1.x, i1.y);
  V(i2.x, i2.y);
}

// The same with fixed colours, for the earlier opaque tile.
void BevelRgb(const float (&outer)[3], Pt o1, Pt o2, const float (&inner)[3], Pt i1, Pt i2) {
  glColor3fv(outer);
  V(o1.x, o1.y);
  V(o2.x, o2.y);
  glColor3fv(inner);
  V(i1.x, i1.y);
  V(i2.x, i2.y);
}

void Quad(Pt a, Pt b, Pt c, Pt d) {
  V(a.x, a.y);
  V(b.x, b.y);
  V(c.x, c.y);
  V(d.x, d.y);
}

struct TileGeometry {
  double X, Y, B;
};

// Works out the form; the corner form moves the origin to the tile centre.
TileGeometry PlaceTile(double a, double b, double c, double d, int16_t e) {
  if (e == 0) return {a, b, c};
  const double X = std::fabs(a - c) / 2, Y = std::fabs(b - d) / 2;
  glTranslated(a + X, b + Y, 0);
  return {X, Y, static_cast<double>(e)};
}

}  // namespace

void glCS(double level, double& alpha) {
  if (alpha == 0) alpha = 0.95;
  glColor4f(static_cast<float>(level / 2), static_cast<float>(level / 2), static_cast<float>(level),
            static_cast<float>(alpha));
}

void glBox(double x1, double y1, double x2, double y2) {
  glBegin(GL_LINE_LOOP);
  V(x1, y1);
  V(x1, y2);
  V(x2, y2);
  V(x2, y1);
  glEnd();
}

void glTile(double a, double b, double c, double d, int16_t e, double& state) {
  glPushMatrix();
  const auto [X, Y, B] = PlaceTile(a, b, c, d, e);
  bool bevelled = ThreeDButton;
  double g = 0;
  if (state == 0.1) {  // highlighted once: the caller asks again per frame
    state = 0;
    bevelled = false;
    g = 0.9;
  } else if (state == 2.0) {
    g = 0.6;
  }
  if (bevelled) {
    Shade(kFace);
    glBegin(GL_QUADS);
    V(-X, Y);
    V(X, Y);
    V(X, -Y);
    V(-X, -Y);
    glEnd();
    glLineWidth(1);
    // Each bevel runs from its outer edge (lit or shadow) to the face
    // shade at its inner edge: a gradient under smooth shading.
    glBegin(GL_QUADS);
    Bevel(kLit, {X, Y}, {-X, Y}, {-X + B, Y - B}, {X - B, Y - B});      // top
    Bevel(kLit, {-X, -Y}, {-X, Y}, {-X + B, Y - B}, {-X + B, -Y + B});  // left
    glEnd();
    glBegin(GL_QUADS);
    Bevel(kShadow, {X, Y}, {X, -Y}, {X - B, -Y + B}, {X - B, Y - B});      // right
    Bevel(kShadow, {-X, -Y}, {X, -Y}, {X - B, -Y + B}, {-X + B, -Y + B});  // bottom
    glEnd();
  } else {
    glColor4f(0, static_cast<float>(g), 0, 0.8f);
    glRectd(-X, -Y, X, Y);
    glLineWidth(1);
    glColor4f(0.5f, 0.5f, 0.5f, 0.6f);
    glBox(-X, Y, X, -Y);
    glBox(X, -Y, -X, Y);
  }
  glPopMatrix();
}

void oldglTile(double a, double b, double c, double d, int16_t e, int16_t state) {
  glPushMatrix();
  const auto [X, Y, B] = PlaceTile(a, b, c, d, e);
  glLineWidth(1);
  if (ThreeDButton) {
    static constexpr float kBlack[3] = {0, 0, 0}, kBlue[3] = {0, 0, 1};
    static constexpr float kDusk[3] = {0.2f, 0.2f, 0.3f};
    // Face: light at the top left, fading to black at the bottom; grey
    // for state -2.
    const bool grey = state == -2;
    glBegin(GL_QUADS);
    if (grey) {
      glColor3f(0.2f, 0.2f, 0.2f);
    } else {
      glColor3f(0.2f, 0.3f, 0.7f);
    }
    V(X, Y);
    if (grey) {
      glColor3f(0.1f, 0.1f, 0.1f);
    } else {
      glColor3f(0.6f, 0.7f, 1.0f);
    }
    V(-X, Y);
    glColor3fv(kBlack);
    V(-X, -Y);
    V(X, -Y);
    glEnd();
    glBegin(GL_QUADS);
    BevelRgb(kBlack, {X, Y}, {-X, Y}, kBlue, {-X + B, Y - B}, {X - B, Y - B});
    BevelRgb(kBlack, {-X, -Y}, {-X, Y}, kBlue, {-X + B, Y - B}, {-X + B, -Y + B});
    glEnd();
    glBegin(GL_QUADS);
    BevelRgb(kBlack, {X, Y}, {X, -Y}, kDusk, {X - B, -Y + B}, {X - B, Y - B});
    BevelRgb(kBlack, {-X, -Y}, {X, -Y}, kDusk, {X - B, -Y + B}, {-X + B, -Y + B});
    glEnd();
  } else {
    glColor3f(0, 0, 0);
    glBegin(GL_QUADS);
    Quad({X, Y}, {-X, Y}, {-X, -Y}, {X, -Y});
    glEnd();
    ColorLightGrey();
    glBegin(GL_LINE_LOOP);
    Quad({X, Y}, {-X, Y}, {-X, -Y}, {X, -Y});
    glEnd();
  }
  glPopMatrix();
}

void glTankText(int tank, double x, double y, double p, double size) {
  if (tank < 0 || tank >= static_cast<int>(TankCapacity.size())) return;
  const double unit = WeightKG ? 0.4536 : 1;  // kilograms per pound
  glPushMatrix();
  glColor4f(0, 0, 0, 0.8f);
  glLineWidth(2);
  const double top = y + size / 1.5;
  glRectd(x - 22, y - 17, x + 24, top);
  ColorLightGrey();
  glBox(x - 22, y - 17, x + 24, top);
  const float fx = static_cast<float>(x), fy = static_cast<float>(y);
  glTextCenter(NumText(std::floor(TankCapacity[tank] * unit)), fx, fy, p, size);
  glColor3f(0, 0.7f, 1);
  glTextCenter(TankNames[tank], fx, static_cast<float>(y - 12), p, size - 3);
  glPopMatrix();
}

void glSmashText(const std::string& text, double x, double y) {
  glLoadIdentity();
  glTranslatef(0, 0, -300);
  ColorBlue();
  double state = 0;
  glTile(-55, -105, 55, -89, 3, state);
  ColorGreen();
  glgText(text, static_cast<float>(x - 40), static_cast<float>(y - 100), 0, 10);
  glFinish();
  if (GfxCallbacks().SwapMainBuffers) GfxCallbacks().SwapMainBuffers();
}
