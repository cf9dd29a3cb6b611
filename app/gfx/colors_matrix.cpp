/*
 * Sets OpenGL's current colour from fixed presets and counts matrix pushes and pops in the shared
 * MatrixDepth. A colour stays until the next colour call; PopMatrix does not bring the earlier one
 * back.
 */
#include "app/gfx/colors_matrix.h"

#include <GL/gl.h>

#include <cstdint>
#include <limits>

#include "app/gfx/gfx_state.h"

void ColorBlack() {
  glColor3f(0.0f, 0.0f, 0.0f);
}
void ColorPaleBlue() {
  glColor3f(0.8f, 0.8f, 0.9f);
}
void ColorLightGrey() {
  glColor3f(0.9f, 0.9f, 0.9f);
}
void ColorGreen() {
  glColor3f(0.0f, 1.0f, 0.0f);
}
void ColorBlue() {
  glColor3f(0.0f, 0.0f, 1.0f);
}
void ColorLightBlue() {
  glColor3f(0.6f, 0.6f, 1.0f);
}
void ColorSkyBlue() {
  glColor3f(0.0f, 0.8f, 1.0f);
}
void ColorRed() {
  glColor3f(1.0f, 0.0f, 0.0f);
}
void ColorPurple() {
  glColor3f(1.5f, 0.0f, 1.0f);
}
// The alpha of 0.5 has an effect only while blending is enabled.
void ColorShadeGrey() {
  glColor4f(0.3f, 0.3f, 0.3f, 0.5f);
}
void ColorShadeBlue() {
  glColor4f(0.2f, 0.2f, 0.4f, 0.7f);
}
void ColorShadeBrown() {
  glColor4f(0.5f, 0.3f, 0.2f, 0.7f);
}
void ColorAmber() {
  glColor3f(1.0f, 0.6f, 0.0f);
}
void ColorYellow() {
  glColor3f(1.0f, 1.0f, 0.0f);
}

// Inside a display list being compiled the count moves at once; glCallList later replays only the
// GL push.
void PushMatrix() {
  glPushMatrix();
  if (MatrixDepth < std::numeric_limits<int16_t>::max()) ++MatrixDepth;
}

void PopMatrix() {
  glPopMatrix();
  if (MatrixDepth > std::numeric_limits<int16_t>::min()) --MatrixDepth;
}
