#include "app/core/approach_monitor.h"

#include <cmath>

#include "app/core/approach_state.h"
#include "app/core/convert.h"
#include "app/core/link_api.h"
#include "app/core/cycle_checks.h"
#include "app/core/sim_status_state.h"
#include "app/core/aircraft_state.h"
#include "app/core/step_guard.h"
#include "app/core/geodesy.h"
#include "app/core/map_centre.h"
#include "platform/clock.h"
#include "app/core/radio_state.h"

namespace {

constexpr float kPeriod = 0.25f;    // s
constexpr double kCaptureNm = 15;   // strictly less is near
constexpr int32_t kSideDeg = 90;    // strictly more: the station lies behind

int32_t Lng(double v) { return StepValue(CLngChecked(v), "32-bit overflow"); }
double Sgn(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Steps 3 to 9: the geometry, and the point when the aircraft is near on
// the approach side.
void RecordIfNear() {
  // The aircraft as this link's poll read it: no point is recorded from a
  // position it has not read.
  double lat = 0, lon = 0;
  if (!AircraftReadNow(lat, lon)) return;
  double d = 0, e = 0;
  double pLat = IlsLat, pLon = IlsLon;
  float c = 0, h = 0;
  bool near = false;
  RunStep([&] { d = DistanceNM(lat, lon, IlsLat, IlsLon); });
  // The extended centreline on the approach side, at the aircraft's
  // distance from the station.
  RunStep([&] { LatLonToMap(pLat, pLon, IlsCourse - 180, d); });
  RunStep([&] { near = d < kCaptureNm; });
  RunStep([&] { e = DistanceNM(lat, lon, pLat, pLon); });
  RunStep([&] {
    c = static_cast<float>(RhumbCourse(lat, lon, IlsLat, IlsLon));
    h = HeadingDiff2(c, static_cast<float>(IlsCourse));
  });
  // A station behind the aircraft, relative to the approach course (the
  // aircraft is past it or on the wrong side), counts as far.
  if (CycleTest([&] { return std::abs(HeadingDiff(c, IlsCourse)) > kSideDeg; })) near = false;
  if (!near) return;

  if (ApproachPoints.empty()) ApproachPoints.resize(1);
  ApproachPoints.emplace_back();
  const size_t n = ApproachPoints.size() - 1;
  ApproachPoint& p = ApproachPoints[n];
  RunStep([&] { p.Distance = DistanceNM(lat, lon, IlsLat, IlsLon); });
  p.Lat = lat;
  p.Lon = lon;
  p.RadAlt = AcftRadAlt;
  p.TrueAlt = AcftTrueAlt;
  p.Alt = AcftAlt;
  RunStep([&] { p.IAS = StepValue(CSngChecked(AcftIAS), "single overflow"); });
  p.Hdg = AcftHdg;
  p.VS = AcftVS;
  RunStep([&] { p.Gear = Lng(Control7); });
  RunStep([&] { p.Flaps = Lng(Control1); });
  RunStep([&] { p.Spoiler = Lng(Control2); });
  RunStep([&] { p.LocDev = NeedleDeviation(Lng(NavsOut7) & 255); });
  RunStep([&] { p.GsDev = NeedleDeviation(Lng(NavsOut7) / 256); });
  p.CrossTrack = e * Sgn(-h);
  ApproachPoints[0] = p;
}

}  // namespace

double NeedleDeviation(int32_t byteValue) {
  int32_t v = byteValue > 127 ? byteValue - 256 : byteValue;
  return v / -127.0;
}

void ApproachMonitorStep() {
  if (!FsConnected) return;
  const float now = plat::SecondsSinceMidnight();
  if (!IsDue(ApproachStamp, now, kPeriod)) return;
  RunStep([] {
    zq::fsILSEx(IlsLat, IlsLon, IlsAlt, IlsCourse, IlsGlideSlope, IlsGsLat, IlsGsLon);
  });
  bool tuned = CycleTest([] {
    return SimPauseState == 0 && (StepValue(CLngChecked(NavsOut1), "navs flags") & 3) != 0;
  });
  if (tuned) RecordIfNear();
  ApproachStamp = now;
}
