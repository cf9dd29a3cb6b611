#include "app/gfx/aircraft_symbols.h"

#include <GL/gl.h>

#include "app/core/convert.h"
#include "app/gfx/compass_lists.h"
#include "app/gfx/colors_matrix.h"
#include "app/core/trig.h"
#include "app/gfx/gl_check.h"
#include "app/core/map_frame_state.h"

namespace {

// Calls list 3300 + kind. A kind that gives no list number (out of range,
// not a number) is a failing step: nothing is drawn.
void CallOutline(double kind) {
  auto k = CLngChecked(kAircraftTopList + kind);
  if (k && *k >= 0) glCallList(static_cast<GLuint>(*k));
}

}  // namespace

void glAppPlane(double x, double y, double heading, double size, double kind) {
  PushMatrix();
  glTranslated(x, y, 0);
  glRotated(heading, 0, 0, -1);
  glScaled(size, size, size);
  CallOutline(kind);
  PopMatrix();
}

void glAppPlaneTop(double x, double y, double heading, double size, double kind) {
  if (glIsList(kAircraftSideList) != GL_TRUE) {
    CompileAircraftSideList();
    CompileAircraftTopList(MirrorBy::kScaleTwice);
  }
  PushMatrix();
  glTranslated(x, y, 0);
  glScaled(size, size, size);
  glRotated(heading, 0, 0, -1);
  CheckError();
  CallOutline(kind);
  PopMatrix();
  CheckError();
}

void glFlyPlane(double x, double y, double heading, double size, double kind) {
  (void)x, (void)y;  // drawn at the current origin
  PushMatrix();
  glRotated(heading, 0, 0, -1);
  if (MapPanned) {
    glScaled(size, size, size);
  } else {
    glScaled(size, size * MapScale, size);
  }
  CheckError();
  CallOutline(kind);
  PopMatrix();
  CheckError();
}

void ShowFly() {}
