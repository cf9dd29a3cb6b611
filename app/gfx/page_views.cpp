#include "app/gfx/page_views.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <optional>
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
#include "app/gfx/scissor.h"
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
  const std::optional<WindowBox> box = FrameBoxInWindow(
      kPageAreaLeft, kPageAreaBottom, kPageAreaRight, kPageAreaTop, BoxPixels::Inside);
  if (!box || box->width <= 0 || box->height <= 0) return;
  const auto [left, bottom, width, height] = *box;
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
