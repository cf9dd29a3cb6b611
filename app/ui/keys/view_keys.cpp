// The VIEW page's camera keys. The camera is the 3-D view's detached eye
// (ViewTargetLat/Lon, ViewHeading, ViewAltOffset); a move starts from where
// the eye stands now (ViewEyeLat/Lon) and goes 0.3 NM per step.
#include "app/core/aircraft_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/view3d_state.h"
#include "app/core/geodesy.h"
#include "app/ui/keys/chain_steps.h"
#include "app/ui/keys/key_codes.h"

using namespace vk;

namespace {

constexpr double kMoveNm = 0.3;       // per step
constexpr double kHeightFeet = 500;   // per step
constexpr double kTurnDegrees = 5;    // per step

void MoveCamera(double course, double steps) {
  double lat = ViewEyeLat, lon = ViewEyeLon;
  LatLonToMap(lat, lon, course, kMoveNm * steps);
  ViewTargetLat = lat;
  ViewTargetLon = lon;
}

}  // namespace

bool ViewCameraKeys(int16_t& key, int16_t& shift) {
  if (CurrentPage != "VIEW") return false;
  const double steps = shift == kCtrl ? 10 : 1;
  shift = static_cast<int16_t>(shift & ~kCtrl);
  const bool none = shift == 0, shifted = shift == kShift;
  switch (key) {
    case kUp:
      if (none) MoveCamera(ViewHeading - AcftMagVar, steps);
      if (shifted) ViewAltOffset += kHeightFeet * steps;
      break;
    case kDown:
      if (none) MoveCamera(ViewHeading - 180 - AcftMagVar, steps);
      if (shifted) ViewAltOffset -= kHeightFeet * steps;
      break;
    case kLeft:
      if (none) ViewHeading -= kTurnDegrees * steps;
      if (shifted) MoveCamera(ViewHeading - 90, steps);
      break;
    case kRight:
      if (none) ViewHeading += kTurnDegrees * steps;
      if (shifted) MoveCamera(ViewHeading + 90, steps);
      break;
    case 'R':
      ViewHeading = ViewTargetLat = ViewTargetLon = ViewAltOffset = 0;
      break;
    default:
      return false;
  }
  RequestMapRebuild(2);
  return true;
}
