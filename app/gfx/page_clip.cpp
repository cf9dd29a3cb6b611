/*
 * Cuts drawing to the page rectangle with four OpenGL clip planes. BeginPageAreaClip saves state,
 * has EyeIn recover the eye from the model-view matrix and spans a plane from that eye through
 * each edge; EndPageAreaClip pops what was saved. The two must pair up, even when no planes were
 * set.
 */
#include "app/gfx/page_clip.h"

#include <GL/gl.h>

#include <array>
#include <cmath>

#include "app/gfx/page_placement.h"

namespace {

using Vec = std::array<double, 3>;

Vec Minus(const Vec& a, const Vec& b) {
  return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
Vec Cross(const Vec& a, const Vec& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const Vec& a, const Vec& b) {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The eye (the origin of eye space) in the coordinates of the model-view
// matrix m (column-major, affine): the p with R p + t = 0.
bool EyeIn(const GLdouble m[16], Vec& eye) {
  const auto r = [m](int row, int col) { return m[col * 4 + row]; };
  const double det = r(0, 0) * (r(1, 1) * r(2, 2) - r(1, 2) * r(2, 1)) -
                     r(0, 1) * (r(1, 0) * r(2, 2) - r(1, 2) * r(2, 0)) +
                     r(0, 2) * (r(1, 0) * r(2, 1) - r(1, 1) * r(2, 0));
  if (!std::isfinite(det) || std::fabs(det) < 1e-12) return false;
  const Vec t{-m[12], -m[13], -m[14]};
  // Cramer's rule, column by column.
  for (int k = 0; k < 3; ++k) {
    double a[3][3];
    for (int row = 0; row < 3; ++row)
      for (int col = 0; col < 3; ++col) a[row][col] = col == k ? t[row] : r(row, col);
    const double dk = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
                      a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
                      a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
    eye[k] = dk / det;
  }
  return true;
}

}  // namespace

void BeginPageAreaClip() {
  glPushAttrib(GL_TRANSFORM_BIT | GL_ENABLE_BIT);
  GLdouble m[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  Vec eye{};
  // The attributes are already pushed, so EndPageAreaClip is still due after this return. With the
  // eye at z = 0 all four planes would coincide with the page's own.
  if (!EyeIn(m, eye) || std::fabs(eye[2]) < 1e-9) return;  // no sound planes: unclipped
  const Vec corners[4] = {{kPageAreaLeft, kPageAreaBottom, 0},
                          {kPageAreaRight, kPageAreaBottom, 0},
                          {kPageAreaRight, kPageAreaTop, 0},
                          {kPageAreaLeft, kPageAreaTop, 0}};
  const Vec inside{(kPageAreaLeft + kPageAreaRight) / 2, (kPageAreaBottom + kPageAreaTop) / 2, 0};
  for (int k = 0; k < 4; ++k) {
    const Vec n = Cross(Minus(corners[k], eye), Minus(corners[(k + 1) % 4], eye));
    double plane[4] = {n[0], n[1], n[2], -Dot(n, eye)};
    // OpenGL keeps points whose plane value is not negative. With the eye at (0, 0, 390) the
    // bottom edge gives n = (0, -277680, 122464) and the centre scores -51231960, so that plane is
    // flipped.
    if (Dot(n, inside) + plane[3] < 0)
      for (double& v : plane) v = -v;
    // glClipPlane converts the plane by the current model-view matrix, so page-unit coefficients
    // need the page frame still loaded.
    glClipPlane(GL_CLIP_PLANE0 + k, plane);
    glEnable(GL_CLIP_PLANE0 + k);
  }
}

void EndPageAreaClip() {
  glPopAttrib();
}
