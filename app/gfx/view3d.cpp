// ShowView: the 3-D view's steps in their order (view3d_steps.h has the
// steps); the view's first calls and its wait for the runways.
#include "app/gfx/view3d.h"

#include <GL/gl.h>

#include <cmath>
#include <string_view>

#include "app/core/link_api.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/step_guard.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/view3d_state.h"
#include "app/gfx/view3d_steps.h"
#include "app/core/geodesy.h"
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

constexpr double kFeetPerMetre = 3.28084;
constexpr double kSamePointDeg = 1e-7;  // the reference end is a near runway's own position

// The reference runway at its true size: the near runway end that stands
// where the reference runway does, its rectangle centred half its length
// down the runway from the threshold. ShowRunway spans length / 4 either
// side and width / 4 across, in metres of the view's frame.
void DrawReferenceRunway() {
  for (size_t i = 1; i < NearRunways.size(); ++i) {
    const NearRunway& r = NearRunways[i];
    if (std::fabs(r.Lat - RefLat) > kSamePointDeg || std::fabs(r.Lon - RefLon) > kSamePointDeg)
      continue;
    const double lengthM = r.Length / kFeetPerMetre, widthM = r.Width / kFeetPerMetre;
    double lat = r.Lat, lon = r.Lon;
    LatLonToMap(lat, lon, r.Direction, lengthM / 2 / 1852);
    std::string_view name(r.Name);
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    // ShowRunway lays its length along the frame's x (west) turned by its
    // heading: a quarter turn more lays it along the runway's own heading.
    ShowRunway(lat, lon, r.Freq, r.Direction + 90, lengthM * 2, widthM * 4, name);
    return;
  }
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
    RunStep(DrawReferenceRunway);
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
