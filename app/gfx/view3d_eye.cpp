// The 3-D view's eye: where it stands, how it is turned, and the camera
// matrix made from both.
#include <GL/gl.h>

#include "app/core/aircraft_state.h"
#include "app/core/sim_status_state.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/view3d_state.h"
#include "app/gfx/view3d_steps.h"
#include "app/core/geodesy.h"

namespace {

constexpr double kFeetPerMetre = 3.28084;
constexpr double kMetresPerNm = 1852;
// The eye rides this far above the aircraft, feet.
constexpr double kEyeAboveAircraft = 20;
// A nudge that keeps DistanceNM off its identical-points answer when only
// one coordinate differs, degrees.
constexpr double kNudge = 0.0000000001;

double Sign(double v) {
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}

}  // namespace

void MoveViewEye() {
  if (ViewEyeLat == 0) {
    ViewEyeLat = AcftLat;
    ViewEyeLon = AcftLon;
  } else if (ViewTargetLat == 0) {
    ViewEyeLat += (AcftLat - ViewEyeLat) / 15;
    ViewEyeLon += (AcftLon - ViewEyeLon) / 15;
  } else {
    if (ViewHeading == 0) ViewHeading = AcftMagVar + AcftHdg;
    ViewEyeLat += (ViewTargetLat - ViewEyeLat) / 15;
    ViewEyeLon += (ViewTargetLon - ViewEyeLon) / 20;
  }
}

ViewEyeOffset ViewEyeOffsetMetres() {
  ViewEyeOffset o;
  o.ex = Sign(ViewLon - ViewEyeLon) *
         DistanceNM(ViewEyeLat, ViewEyeLon, ViewEyeLat + kNudge, ViewLon) * kMetresPerNm;
  o.nz = Sign(ViewLat - ViewEyeLat) *
         DistanceNM(ViewEyeLat, ViewEyeLon, ViewLat + kNudge, ViewEyeLon) * kMetresPerNm;
  return o;
}

void SmoothViewAttitude() {
  const double f = ViewHeading == -180 ? -1 : 1;  // looking back mirrors pitch and bank
  ViewPitch += (f * AcftPitch - ViewPitch) / 10;
  ViewBank += (f * AcftBank - ViewBank) / 10;
  const float turn =
      HeadingDiff2(static_cast<float>(AcftHdg + ViewHeading), static_cast<float>(ViewYaw));
  ViewYaw = Norm360(ViewYaw + turn / 10.0f);
  ViewEyeAlt += (AcftTrueAlt + ViewAltOffset + kEyeAboveAircraft - ViewEyeAlt) / 10;
  if (ViewTargetLat != 0) {
    ViewYaw = ViewHeading;
    ViewPitch = 0;
    ViewBank = 0;
  }
}

double ViewCameraYaw() {
  return ViewYaw - AcftMagVar;
}

void PlaceViewCamera(const ViewEyeOffset& eye) {
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glRotated(ViewBank, 0, 0, 1);
  glRotated(-ViewPitch, 1, 0, 0);
  glRotated(ViewCameraYaw(), 0, 1, 0);
  glRotated(180, 0, 0, 1);
  glTranslated(-eye.ex, ViewEyeAlt / kFeetPerMetre, -eye.nz);
}
