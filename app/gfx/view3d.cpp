// ShowView: the 3-D view's steps in their order (view3d_steps.h has the
// steps); the view's first calls and its wait for the runways.
#include "app/gfx/view3d.h"

#include <GL/gl.h>

#include "app/core/link_api.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/step_guard.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/view3d_state.h"
#include "app/gfx/view3d_steps.h"
#include "app/gfx/map_layer_state.h"
#include "app/gfx/overlay_state.h"
#include "app/core/radio_state.h"
#include "app/gfx/terrain_lists.h"

namespace {

// A counted push whose pop also runs when a step throws, so a failing
// frame leaves the matrix stack as it found it.
class CountedPush {
 public:
  CountedPush() { PushMatrix(); }
  ~CountedPush() { PopMatrix(); }
  CountedPush(const CountedPush&) = delete;
  CountedPush& operator=(const CountedPush&) = delete;
};

class PlainPush {
 public:
  PlainPush() { glPushMatrix(); }
  ~PlainPush() { glPopMatrix(); }
  PlainPush(const PlainPush&) = delete;
  PlainPush& operator=(const PlainPush&) = delete;
};

// The first calls start the page afresh: inputs back to 0, the map's lists
// rebuilt in full, the VIEW page current.
void StartViewPage() {
  ViewTargetLat = ViewTargetLon = ViewHeading = ViewAltOffset = 0;
  if (glDataHook) glDataHook(2);
  CurrentPage = "VIEW";
}

void SetViewProjection() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-1, 1, -1, 1, 1, 1000000);
  glShadeModel(GL_SMOOTH);
}

// The ILS values kept fresh for the page (the view itself does not use them).
void RefreshIls() {
  zq::fsILSEx(IlsLat, IlsLon, IlsAlt, IlsCourse, IlsGlideSlope, IlsGsLat, IlsGsLon);
}

}  // namespace

void ShowView() {
  if (ViewCalls < 5) ++ViewCalls;
  if (ViewCalls <= 4) StartViewPage();
  if (NearRunways.size() <= 1) {
    // Nothing to look at yet: the next full rebuild is to collect runways.
    Settings.ShowRwy = true;
    return;
  }
  SetViewProjection();
  RunStep(RefreshIls);
  ViewLat = RefLat;
  ViewLon = RefLon;
  MoveViewEye();
  const ViewEyeOffset eye = ViewEyeOffsetMetres();
  ViewScale = 1852;
  SmoothViewAttitude();
  PlaceViewCamera(eye);
  DrawViewGround();
  DrawViewSky(ViewCameraYaw());
  {
    CountedPush scene;
    DrawTerrain();
    DrawViewDiagram();
    {
      PlainPush aircraft;
      if (ViewTargetLat != 0) DrawViewAircraft();
    }
    DrawViewPlot();
    DrawViewRoute();
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
  }
}
