// Index: the approach presets' table; the approach, airwork and ground
// presets; the dispatch by name.
#include "app/instructor/position_presets.h"

#include <cmath>
#include <string>

#include "app/core/convert.h"
#include "app/core/housekeeping_state.h"
#include "app/core/setters.h"
#include "app/core/settings_state.h"
#include "app/core/sim_status_state.h"
#include "app/core/trig.h"
#include "app/instructor/gear_lever.h"
#include "app/instructor/reposition.h"
#include "app/ui/reposition_request.h"
#include "app/ui/reposition_state.h"
#include "app/gfx/overlay_state.h"
#include "app/core/radio_state.h"
#include "app/core/geodesy.h"
#include "app/ui/reference_state.h"

namespace {

enum class Altitude { kStepAbove, kGlidePath };

// One approach preset: D NM out on the extended centreline, then 2 NM to
// the side where `sideCourse` is not 0 (a course relative to the runway
// heading), with a heading relative to the runway heading. kStepAbove:
// floor((IlsAlt + feet) / 500) x 500; kGlidePath: IlsAlt + feet x
// sin(glide slope), rounded (the feet are D at 6076 ft per NM).
struct ApproachPreset {
  std::string_view name;
  double distanceNm;
  double sideCourse;
  double headingOffset;
  Altitude altitude;
  double feet;
};

constexpr ApproachPreset kApproach[] = {
    {"2500 FT (L)", 15, -90, 30, Altitude::kStepAbove, 2500},
    {"2500 FT (R)", 15, -270, -30, Altitude::kStepAbove, 2500},
    {"15 NM", 15, 0, 0, Altitude::kStepAbove, 3000},
    {"10 NM", 10, 0, 0, Altitude::kStepAbove, 2000},
    {"7 NM", 7, 0, 0, Altitude::kGlidePath, 42532},
    {"4 NM", 4, 0, 0, Altitude::kGlidePath, 24304},
    {"2 NM", 2, 0, 0, Altitude::kGlidePath, 12152},
};

constexpr double kStepFeet = 500;
constexpr double kGlideSlopeDeg = 3.0;
constexpr double kSideNm = 2;
constexpr double kHoldOffsetNm = 0.045;  // about 83 m beside the runway

void ApproachPresetRun(const ApproachPreset& p) {
  IlsCourse = RefHdg;
  IlsAlt = RefAlt;
  IlsGlideSlope = kGlideSlopeDeg;
  double lat = RefLat, lon = RefLon;
  LatLonToMap(lat, lon, Norm360(IlsCourse - 180), p.distanceNm);
  if (p.sideCourse != 0) LatLonToMap(lat, lon, Norm360(IlsCourse + p.sideCourse), kSideNm);
  const double heading = IlsCourse + p.headingOffset;
  const int32_t alt =
      p.altitude == Altitude::kStepAbove
          ? CLngClamped(std::floor((IlsAlt + p.feet) / kStepFeet) * kStepFeet)
          : CLngClamped(IlsAlt + p.feet * MySin(IlsGlideSlope));
  // Every requester names its target: a target left from an earlier
  // ground request would put this airborne one down on the ground.
  RepositionTarget = std::string(p.name);
  if (!OnGround) {
    PickPending = true;
    PickLat = lat;
    PickLon = lon;
    PickHdg = KeepNorth(heading);
    PickAlt = alt;
    return;
  }
  RepositionRequest = 1;
  PendingLat = lat;
  PendingLon = lon;
  PendingHdg = KeepNorth(heading);
  PendingAlt = alt;
}

void AirworkPreset(std::string_view name, double feet) {
  RepositionTarget = std::string(name);
  if (!OnGround && !ConfirmReposition) {
    SetAltitude(feet);
    return;
  }
  RepositionRequest = 1;
  PendingAlt = CLngClamped(feet);
}

void GroundPreset(std::string_view name) {
  RequestReposition(std::string(name));
  double lat = RefLat, lon = RefLon;
  double heading = RefHdg;
  if (name == "HOLD L") {
    LatLonToMap(lat, lon, Norm360(RefHdg + 270), kHoldOffsetNm);
    heading = RefHdg + 90;
  } else if (name == "HOLD R") {
    LatLonToMap(lat, lon, Norm360(RefHdg + 90), kHoldOffsetNm);
    heading = RefHdg + 270;
  }
  PendingLat = lat;
  PendingLon = lon;
  PendingHdg = KeepNorth(heading);
  PendingAlt = CLngClamped(RefAlt);
  if (GearDownNow()) SetGear(1);
}

}  // namespace

namespace {
bool IsAirwork(std::string_view item) {
  return item == "AIRWORK 10000 FT" || item == "AIRWORK 25000 FT";
}
bool IsGroundPreset(std::string_view item) {
  return item == "RUNWAY" || item == "HOLD L" || item == "HOLD R";
}
const ApproachPreset* ApproachPresetNamed(std::string_view item) {
  for (const ApproachPreset& p : kApproach)
    if (p.name == item) return &p;
  return nullptr;
}
}  // namespace

bool IsPositionPreset(std::string_view item) {
  return ApproachPresetNamed(item) || IsAirwork(item) || IsGroundPreset(item);
}

bool IsAirbornePreset(std::string_view item) {
  return ApproachPresetNamed(item) || IsAirwork(item);
}

bool PositionPreset(std::string_view item) {
  const ApproachPreset* approach = ApproachPresetNamed(item);
  const bool airwork = IsAirwork(item);
  const bool ground = IsGroundPreset(item);
  if (!approach && !airwork && !ground) return false;
  ConfirmPending = true;
  if (approach) ApproachPresetRun(*approach);
  if (airwork) AirworkPreset(item, item == "AIRWORK 10000 FT" ? 10000 : 25000);
  if (ground) GroundPreset(item);
  return true;
}
