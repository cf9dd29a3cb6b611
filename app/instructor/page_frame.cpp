#include "app/instructor/page_frame.h"

#include <GL/gl.h>

#include <cmath>

#include "app/core/page_change.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/step_guard.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/fixed_pages_state.h"
#include "app/gfx/page_placement.h"
#include "app/gfx/page_views.h"
#include "app/instructor/failures/ata_item_box.h"
#include "app/instructor/page_grid.h"
#include "app/navdata/page_grid_state.h"
#include "app/instructor/pages/placed_items.h"
#include "app/instructor/page_registry.h"
#include "platform/clock.h"

namespace {

// Seconds a page change darkens the page area.
constexpr float kFadeSeconds = 0.33f;

// A panel behind the grid so that labels stay readable over the map; the
// MAP page and the main page's index leave the map open.
void DrawPageBackground() {
  if (CurrentPage == "MAP" || IsMainPage(CurrentPage)) return;
  glColor4f(0, 0, InstBlack ? 0 : 0.08f, 0.85f);
  glRectd(kPageAreaLeft, kPageAreaBottom, kPageAreaRight, kPageAreaTop);
}

void RunSection(void (*section)()) {
  const int16_t depth = MatrixDepth;
  RunStep(section);
  while (MatrixDepth > depth) PopMatrix();
}

}  // namespace

double PageFrameX() {
  return FittedPagePlacement().x;
}
double PageFrameY() {
  return FittedPagePlacement().y;
}
double PageFrameZ() {
  return FittedPagePlacement().z;
}

void InstructorProcExtra() {
  InstructorPageActive = true;
  // Every page writes its whole grid on every frame: labels of the page
  // before, and rows a page no longer writes, must not stay clickable.
  for (std::string& slot : PageSlot) slot.clear();
  const int16_t depth = MatrixDepth;
  PushMatrix();
  const PagePlacement at = FittedPagePlacement();
  glTranslated(at.x, at.y, at.z);
  RunStep(DrawPageBackground);
  RunStep(DrawPageBackdrop);
  for (const PageSection& s : PageSections()) {
    if (CurrentPage == s.page && s.section) RunSection(s.section);
  }
  if (CurrentPage != "OBJECTS") ObjectCount = 0;
  RunStep(PlacedItemsSection);
  if (!IsMainPage(CurrentPage)) PageSlot[kMainButtonSlot] = "MAIN@~";
  RunStep(DrawPageGrid);
  RunStep(DrawAtaItemBox);  // over the page it was raised on, or any other
  RunStep(PageFade);
  while (MatrixDepth > depth) PopMatrix();
}

void InstructorProc() {
  if (!FullScreenMode) CommandbarY = 0;
  RunStep(PageFade);
}

void PageFade() {
  if (!StartPageDone && !LastScreen.empty()) {
    GoToPage(LastScreen);
    StartPageDone = true;
  }
  const float now = plat::SecondsSinceMidnight();
  if (CurrentPage != FadePage) {
    FadeStart = now;
    FadePage = CurrentPage;
  }
  // The absolute value ends a fade at once when the clock passed midnight.
  const float elapsed = std::fabs(FadeStart - now);
  const float alpha = elapsed < kFadeSeconds ? (kFadeSeconds - elapsed) * 3 : 0;
  ColorBlack();
  glColor4f(0, 0, 0, alpha);
  glRectf(800, 800, -800, -800);
}
