#include "app/gfx/page_views.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "app/core/aircraft_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/step_guard.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/cycle_panel.h"
#include "app/gfx/dxf_model.h"
#include "app/gfx/page_placement.h"
#include "app/gfx/radio_bearing.h"
#include "app/gfx/standby_instrument.h"
#include "app/gfx/view3d.h"

namespace {

// Keeps both matrices and the whole drawing state of the frame while in
// scope: the 3-D views load their own projection and switch lighting,
// depth test and polygon modes, which the rest of the frame must not see.
class KeptFrame {
 public:
  KeptFrame() {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
  }
  ~KeptFrame() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
  }
  KeptFrame(const KeptFrame&) = delete;
  KeptFrame& operator=(const KeptFrame&) = delete;
};

void PageTranslation() {
  const PagePlacement at = FittedPagePlacement();
  glTranslated(at.x, at.y, at.z);
}

// One view, in the page frame, its failure absorbed like a page section's.
template <typename F>
void View(F&& draw) {
  KeptFrame kept;
  PageTranslation();
  RunStep(std::forward<F>(draw));
}

void Instruments() {
  View([] { crtNavs(kPageNavsX, kPageNavsY); });
  View([] {
    crtISIS(kPageIsisX, kPageIsisY, kPageIsisScale, 0, AcftAlt, AcftIAS, AcftHdg, AcftMach,
            AcftPitch, AcftBank);
  });
}

// The 3-D view in the page area alone: its frustum spans the viewport, which
// is the page area's rectangle in the window, and nothing is drawn outside
// it (the command bar and its read-out line lie below the area).
void PageAreaView() {
  KeptFrame kept;
  glLoadIdentity();
  PageTranslation();
  GLdouble mv[16], pr[16];
  GLint vp[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, mv);
  glGetDoublev(GL_PROJECTION_MATRIX, pr);
  glGetIntegerv(GL_VIEWPORT, vp);
  GLdouble x1 = 0, y1 = 0, x2 = 0, y2 = 0, z = 0;
  if (!gluProject(kPageAreaLeft, kPageAreaBottom, 0, mv, pr, vp, &x1, &y1, &z) ||
      !gluProject(kPageAreaRight, kPageAreaTop, 0, mv, pr, vp, &x2, &y2, &z))
    return;
  const GLint left = static_cast<GLint>(std::ceil(std::min(x1, x2)));
  const GLint bottom = static_cast<GLint>(std::ceil(std::min(y1, y2)));
  const GLsizei width = static_cast<GLsizei>(std::floor(std::max(x1, x2))) - left;
  const GLsizei height = static_cast<GLsizei>(std::floor(std::max(y1, y2))) - bottom;
  if (width <= 0 || height <= 0) return;
  glViewport(left, bottom, width, height);
  glScissor(left, bottom, width, height);
  glEnable(GL_SCISSOR_TEST);
  RunStep(ShowView);
}

struct PageView {
  std::string_view page;
  void (*draw)();
};

const PageView kPageViews[] = {
    {"INSTRUMENTS", Instruments},
    {"ATTITUDE", [] { View(showDXF); }},
};

}  // namespace

void DrawPageBackdrop() {
  if (CurrentPage == "VIEW") PageAreaView();
}

void DrawPageViews() {
  for (const PageView& v : kPageViews)
    if (CurrentPage == v.page) v.draw();
  View(CycleDisp);
}
