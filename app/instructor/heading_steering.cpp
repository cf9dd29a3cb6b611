#include "app/instructor/heading_steering.h"

#include <cmath>
#include <cstddef>
#include <optional>

#include "app/core/aircraft_state.h"
#include "app/core/geodesy.h"
#include "app/core/link_work.h"
#include "app/core/link_wrappers.h"
#include "app/core/map_centre.h"
#include "app/core/step_guard.h"
#include "app/gfx/steering_target.h"
#include "app/instructor/reposition.h"
#include "app/navdata/navdata_state.h"
#include "app/ui/input_timers.h"
#include "app/ui/mouse_state.h"
#include "app/ui/reposition_request.h"
#include "app/ui/steering_state.h"
#include "platform/timers.h"

namespace {

constexpr uint32_t kTrackMs = 1000;
// Nautical miles.
constexpr double kReached = 1;
constexpr double kDirectBeyond = 50;
constexpr double kDirectReset = 10;
// Degrees.
constexpr int32_t kAlignBearing = 10, kAlignTrack = 20, kStraightInCone = 20;
// Knots per unit of the speed factor, and the factor used below 0.6.
constexpr double kFactorSpeed = 160, kLowFactorLimit = 0.6, kLowFactor = 0.8;
// Intercept and fix distances per unit of the speed factor, NM.
constexpr double kInterceptStraight = 15, kInterceptSide = 19, kFixOut = 11;
constexpr double kFinalGain = 4;

void SteerOnce();

enum Phase : int16_t { kDirect = 0, kIaf = 1, kFinal = 2 };

double WindCorrection() {
  return HeadingDiff2(static_cast<float>(AcftHdg), static_cast<float>(AcftTrack));
}

// The heading of this tick, if any.
std::optional<double> gHeading;

// The course plus the wind correction, not brought into 0..360.
void Send(double course) {
  gHeading = course + WindCorrection();
}

struct Pos {
  double lat, lon;
};

Pos Along(Pos p, double course, double dist) {
  LatLonToMap(p.lat, p.lon, course, dist);
  return p;
}

void SteerIls(const NavaidRecord& ils, Pos acft) {
  const Pos at{ils.Lat, ils.Lon};
  double f = AcftIAS / kFactorSpeed;
  if (f < kLowFactorLimit) f = kLowFactor;
  const double d = DistanceNM(acft.lat, acft.lon, at.lat, at.lon);
  const double b = RhumbCourse(acft.lat, acft.lon, at.lat, at.lon);
  const double l = Norm360(ils.Heading);

  if (SteerPhase >= kFinal) {
    Send(Norm360(b + kFinalGain * HeadingDiff2(static_cast<float>(b), static_cast<float>(l))));
    return;
  }
  if (d > kDirectBeyond) {
    Send(b);
    return;
  }
  if (HeadingDiff(b, l) < kAlignBearing && HeadingDiff(AcftTrack, l) < kAlignTrack)
    SteerPhase = kIaf;
  if (d < kDirectReset) SteerPhase = kDirect;

  double toGo = 0;
  if (SteerPhase == kDirect) {
    Pos t;
    if (HeadingDiff(b, l) < kStraightInCone) {
      t = Along(at, l - 180, kInterceptStraight * f);
    } else {
      const bool right = HeadingDiff2(static_cast<float>(b), static_cast<float>(l)) > 0;
      t = Along(at, right ? l - 160 : l - 200, kInterceptSide * f);
    }
    toGo = DistanceNM(acft.lat, acft.lon, t.lat, t.lon);
    if (toGo > kReached) {
      Send(RhumbCourse(acft.lat, acft.lon, t.lat, t.lon));
      return;
    }
  }
  SteerPhase = kIaf;
  const Pos fix = Along(at, l - 180, kFixOut * f);
  if (DistanceNM(acft.lat, acft.lon, fix.lat, fix.lon) > kReached) {
    Send(RhumbCourse(acft.lat, acft.lon, fix.lat, fix.lon));
    return;
  }
  SteerPhase = kFinal;  // FINAL headings start with the next tick
}

}  // namespace

std::optional<double> SteerHeading() {
  gHeading.reset();
  RunStep(SteerOnce);
  return gHeading;
}

namespace {

// Steering switched on for one simulator steers no other: at the loss of
// its link it is switched off, as the A/P of the command bar would.
void DropSteeringOfLostLink() {
  if (!WorkLostItsLink(SteerArmed, SteerLink)) return;
  SteerArmed = false;
  SteerWaiting = false;
  DropWorkOfLostLink("A/P");
}

VT_LINK_WORK(kSteering, "A/P STEERING", DropSteeringOfLostLink);

}  // namespace

void SteerStep() {
  // The Track timer may come before the cycle has dropped the steering.
  DropSteeringOfLostLink();
  LinkWorkWrites owner(kSteering, SteerLink);
  if (const std::optional<double> h = SteerHeading()) LinkSetApHeading(*h);
}

namespace {

void SteerOnce() {
  if (!SteerArmed || SteerWaiting) return;
  if (!SteeringToPick()) {
    // No pick, or no such record (the table was reloaded): nothing to fly
    // towards, so it waits for the next pick, as the info line says.
    SteerWaiting = true;
    return;
  }
  const NavaidRecord& n = *PickedRecord();
  // From the aircraft as read, never from where the map looks: a pan, a
  // find or a zoom changes nothing written to the simulator. No heading
  // before this link's poll has read the aircraft.
  Pos acft{};
  if (!AircraftReadNow(acft.lat, acft.lon)) return;
  if (DistanceNM(acft.lat, acft.lon, n.Lat, n.Lon) <= kReached) {
    SteerWaiting = true;
    return;
  }
  if (!(n.Kind == "ILS")) {
    Send(RhumbCourse(acft.lat, acft.lon, n.Lat, n.Lon));
    return;
  }
  SteerIls(n, acft);
}

}  // namespace

void Track_Timer() {
  if (FsConnected) {
    RunStep(RepositionProc);
  } else {
    RunStep(ShowMoveWaiting);
  }
  RunStep([] { TrackTimer().SetInterval(kTrackMs); });
  RunStep(SteerStep);
}

void ForgetPickAfterReload() {
  PickedNavaid = 0;
  PreviousPick = 0;
  if (SteerArmed) SteerWaiting = true;
}
