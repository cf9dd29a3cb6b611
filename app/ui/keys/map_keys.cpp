// Keys that act on the map and the simulated aircraft: back to the
// aircraft, function-key positioning, the MAP page's function keys and pick
// modes, pause, panning and zoom.
#include <algorithm>
#include <cmath>

#include "app/core/aircraft_state.h"
#include "app/core/convert.h"
#include "app/core/hold_state.h"
#include "app/core/map_centre.h"
#include "app/core/program_callbacks.h"
#include "app/core/settings_state.h"
#include "app/core/setters.h"
#include "app/core/sim_status_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/gfx_state.h"
#include "app/ui/reposition_request.h"
#include "app/ui/reposition_state.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/gfx/overlay_state.h"
#include "app/gfx/steering_target.h"
#include "app/core/geodesy.h"
#include "app/ui/keys/chain_steps.h"
#include "app/ui/keys/key_codes.h"
#include "app/ui/keys/keys_state.h"

using namespace vk;

namespace {

// The settings key is named for the opposite of what it does: while it is
// set, the function keys position the aircraft.
bool FKeyPositioningEnabled() {
  return DisableFKeyPositioning;
}

// Zoom limits: |Zoom| is the map's half-extent in minutes of arc.
constexpr double kNearestZoom = -1.0, kFarthestZoom = -7000.0, kZoomStep = 0.9;
// The map centre is kept where the Mercator terms are defined.
constexpr double kMaxMapLat = 89.9;

int32_t TrueAltRounded() {
  return static_cast<int32_t>(RoundHalfEven(AcftTrueAlt));
}

void ClearPickState() {
  PickAlt = 0;
  PickLat = 0;
  AltDragMode = false;
  MeasureMode = false;
}

}  // namespace

void RequestMapRebuild(int16_t mode) {
  if (GfxCallbacks().glData) GfxCallbacks().glData(mode);
}

void MapBackToAircraft() {
  CentreOnAircraft();
  MapDragged = false;
  // Only the view returns: a navaid the A/P steering flies to stays picked
  // (and marked) and the steering flies on. Any other pick goes.
  if (!SteeringToPick()) FoundNavaid = 0;
  RequestMapRebuild(3);
  ProgramCallbacks().GPS_Timer();
}

bool BackToAircraftKey(int16_t& key, int16_t&) {
  if (key == kF10) MapBackToAircraft();
  return false;
}

// What a positioning key changes, as its refusal names it; empty for the
// other keys.
std::string_view PositioningWhat(int16_t key) {
  switch (key) {
    case kF11: case kF12: return "ALTITUDE";
    case kF7: case kF8: return "HEADING";
    case kF5: case kF6: return "AIRSPEED";
    default: return {};
  }
}

bool FKeyPositioning(int16_t& key, int16_t&) {
  if (!FKeyPositioningEnabled()) return false;
  // The setters write nothing without a simulator: the press says so.
  if (const std::string_view what = PositioningWhat(key); !what.empty() &&
                                                          RefuseWithoutSimulator(what))
    return false;
  switch (key) {
    case kF11: SetAltitude(AcftAlt - 500); break;
    case kF12: SetAltitude(AcftAlt + 500); break;
    case kF7: SetHeading(AcftHdg - AcftMagVar - 1); break;
    case kF8: SetHeading(AcftHdg - AcftMagVar + 1); break;
    case kF5: SetAirspeed(AcftIAS - 5); break;
    case kF6: SetAirspeed(AcftIAS + 5); break;
    default: break;
  }
  return false;
}

bool MapPageFKeys(int16_t& key, int16_t&) {
  if (CurrentPage != "MAP") return false;
  const bool north = MouseLat > AcftLat;  // the pointer north of the aircraft
  switch (key) {
    case kF1:
      // The drag moves the aircraft in the air: not without a simulator.
      if (RefuseMoveWithoutSimulator("POSITION")) return true;
      AltDragMode = true;
      MeasureMode = false;
      MapPanned = true;
      PickHdg = static_cast<float>(AcftHdg - AcftMagVar);
      if (PickAlt == 0) PickAlt = TrueAltRounded();
      return true;
    // The setters write nothing without a simulator: the press says so.
    case kF2:
      if (RefuseWithoutSimulator("HEADING")) return true;
      SetHeading(RhumbCourse(AcftLat, AcftLon, MouseLat, MouseLon));
      return true;
    case kF3:
      if (RefuseWithoutSimulator("ALTITUDE")) return true;
      SetAltitude(north ? AcftAlt + 100 : AcftAlt - 100);
      return true;
    case kF4:
      if (RefuseWithoutSimulator("AIRSPEED")) return true;
      SetAirspeed(north ? AcftIAS + 10 : AcftIAS - 10);
      return true;
    default:
      return false;
  }
}

bool PickModeKeys(int16_t& key, int16_t& shift) {
  if (CurrentPage != "MAP" || !(shift & kAlt)) {
    ClearPickState();
    return false;
  }
  // Either drag moves the aircraft in the air: not without a simulator.
  if ((key == 'X' || key == 'Z') && RefuseMoveWithoutSimulator("POSITION")) return true;
  if (key == 'X') {
    AltDragMode = true;
    MeasureMode = false;
    MapPanned = true;
    if (PickAlt == 0) PickAlt = TrueAltRounded();
    return true;
  }
  if (key == 'Z') {
    AltDragMode = true;
    MeasureMode = true;
    if (PickLat == 0) {
      PickLat = LastMapLat;  // the map view centre of the last cycle
      PickLon = LastMapLon;
    }
    if (PickAlt == 0) PickAlt = TrueAltRounded();
    return true;
  }
  return false;
}

bool KeypadPointAsDelete(int16_t& key, int16_t&) {
  if (key == kKeypadPoint) key = kDelete;
  return false;
}

bool PauseKey(int16_t& key, int16_t&) {
  if (key != kPause) return false;
  // The key is FREEZE by another way: it reverses what FREEZE shows, is
  // refused as FREEZE is (link down, a reposition under way), and the
  // main cycle's freeze step writes it within a cycle.
  PressHold(kHoldPaused, "PAUSE");
  return true;
}

bool WaitingMoveEscapeKey(int16_t& key, int16_t&) {
  return key == kEsc && DropWaitingMove();
}

bool PanKeys(int16_t& key, int16_t&) {
  if (!IsCursorKey(key)) return false;
  const double step = std::fabs(Settings.Zoom) / 500;  // degrees
  switch (key) {
    case kLeft: MapLon -= step; break;
    case kRight: MapLon += step; break;
    case kUp: MapLat += step; break;
    case kDown: MapLat -= step; break;
    default: break;
  }
  // Past the poles the map projection is undefined; longitudes wrap.
  MapLat = std::clamp(MapLat, -kMaxMapLat, kMaxMapLat);
  if (MapLon > 180) MapLon -= 360;
  if (MapLon < -180) MapLon += 360;
  MapCentreX = MapLon * 60;
  MapCentreY = MapLat * 60;
  MapPanned = true;
  return false;
}

bool ZoomKeys(int16_t& key, int16_t& shift) {
  if (key != kKeypadPlus && key != kKeypadMinus) return false;
  const int steps = shift == kCtrl ? 2 : 1;
  double& zoom = Settings.Zoom;
  for (int i = 0; i < steps; ++i) zoom = key == kKeypadPlus ? zoom * kZoomStep : zoom / kZoomStep;
  if (zoom > kNearestZoom) zoom = kNearestZoom;
  if (zoom < kFarthestZoom) zoom = kFarthestZoom;
  ProgramCallbacks().GPS_Timer();
  return true;
}
