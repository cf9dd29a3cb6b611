#include "app/gfx/scan_info.h"

#include <GL/gl.h>

#include <algorithm>

#include "app/gfx/gfx_state.h"
#include "app/gfx/objects_state.h"
#include "app/gfx/text.h"

namespace {

// Window pixels (15 twips each).
constexpr double kLeft = 8, kTop = 8, kWidth = 857, kHeight = 16;
// The console face's em, pixels: capitals about 9 pixels high in the 16.
constexpr double kEm = 12;

}  // namespace

void DrawScanInfo() {
  if (!ScanInfo.Visible || ClientWidth <= 0 || ClientHeight <= 0) return;
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  // Window pixels, rows counted from the bottom.
  glOrtho(0, ClientWidth, 0, ClientHeight, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_LIGHTING);
  const double top = ClientHeight - kTop, right = std::min(kLeft + kWidth, ClientWidth - 1.0);
  glColor3f(0.25f, 0.25f, 0.25f);
  glRectd(kLeft, top - kHeight, right, top);
  glColor3f(0, 1, 0);
  gllText(ScanInfo.Text, static_cast<float>(kLeft + 3), static_cast<float>(top - kHeight + 4), 0,
          kEm, 0);
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPopAttrib();
}
