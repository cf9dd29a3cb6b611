#include "standin/aircraft.h"

#include <algorithm>
#include <cmath>

#include "standin/checked_convert.h"

namespace standin {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

// Level and capacity offsets of the eleven tanks: centre, left main, left
// auxiliary, left tip, right main, right auxiliary, right tip, then the
// second block (second centre and three more).
constexpr uint32_t kTankLevel[ScriptedAircraft::kTanks] = {0x0B74, 0x0B7C, 0x0B84, 0x0B8C,
                                                           0x0B94, 0x0B9C, 0x0BA4, 0x1244,
                                                           0x124C, 0x1254, 0x125C};
constexpr double kFullTank = 128.0 * 65536.0;  // level word of a full tank
constexpr int kLeftMain = 1, kRightMain = 4, kCentre = 0;
constexpr uint32_t kStationCount = 0x13FC, kStationBase = 0x1400, kStationBytes = 48;

constexpr double kTurnRateDegPerSec = 3.0;
constexpr double kClimbFpm = 1000.0;
constexpr double kBurnGalPerHour = 120.0;
constexpr double kTicksPerSecond = 18.0;  // the simulator's tick word

// Engine n's block starts at its fuel cut-off lever (0x0890 for engine 1),
// 152 bytes apart; in it the start (combustion) flag, N2 and N1, each a
// 16-bit word, the speeds 16384 to 100 %.
constexpr uint32_t kEngineBlock = 0x0890, kEngineStride = 152;
constexpr uint32_t kStartFlag = 4, kN2 = 6, kN1 = 8;
// A running engine at ground idle: N1 22 %, N2 61 % (both words apart from
// each other and from any other engine's 0), percent x 16384 / 100.
constexpr uint16_t kIdleN1 = 3604, kIdleN2 = 9994;

bool Overlaps(uint32_t offset, uint32_t size, uint32_t a, uint32_t b) {
  return uint64_t(offset) < b && uint64_t(offset) + size > a;
}

double Norm360(double h) {
  h = std::fmod(h, 360.0);
  return h < 0 ? h + 360.0 : h;
}

double TasKt(const ScriptedAircraft::State& s) {
  return s.iasKt * (1.0 + 0.02 * std::max(0.0, s.altFt) / 1000.0);
}

}  // namespace

namespace enc {

void PutFixed64(OffsetSpace& space, uint32_t offset, double units) {
  double whole = std::floor(units);
  double frac = units - whole;
  auto hi = Saturate<int32_t>(whole);
  auto lo = Saturate<uint32_t>(frac * 4294967296.0);
  space.Put<uint32_t>(offset, lo);
  space.Put<int32_t>(offset + 4, hi);
}

double GetFixed64(const OffsetSpace& space, uint32_t offset) {
  return space.Get<int32_t>(offset + 4) + space.Get<uint32_t>(offset) / 4294967296.0;
}

}  // namespace enc

ScriptedAircraft::ScriptedAircraft() {
  // A light twin's tanks: mains 100 gal, centre 50 gal, the rest absent.
  s_.tankCapacityGal[kCentre] = 50;
  s_.tankCapacityGal[kLeftMain] = 100;
  s_.tankCapacityGal[kRightMain] = 100;
  for (int t : {kCentre, kLeftMain, kRightMain}) s_.tankFraction[t] = 0.8;
  // Its weights in pounds: two crew, two passengers and their bags.
  s_.emptyWeightLb = 4200;
  const char* names[kStations] = {"PILOT", "COPILOT", "PASSENGERS", "BAGGAGE"};
  const double pounds[kStations] = {180, 170, 320, 90};
  for (int i = 0; i < kStations; ++i) {
    s_.stationName[i] = names[i];
    s_.stationLb[i] = pounds[i];
  }
  s_.cgFractionMac = 0.254;
}

void ScriptedAircraft::FlyRoute(std::vector<Waypoint> route, double iasKt) {
  route_ = std::move(route);
  next_ = route_.size() > 1 ? 1 : 0;
  if (route_.empty()) return;
  s_.latDeg = route_[0].latDeg;
  s_.lonDeg = route_[0].lonDeg;
  s_.altFt = route_[0].altFt;
  s_.iasKt = iasKt;
  s_.onGround = false;
  s_.vsFpm = 0;
}

void ScriptedAircraft::StartDemo(double lat, double lon, double halfSideNm) {
  double dLat = halfSideNm / 60.0;
  double dLon = halfSideNm / (60.0 * std::max(0.05, std::cos(lat * kDeg)));
  FlyRoute({{lat - dLat, lon - dLon, 3000},
            {lat + dLat, lon - dLon, 5000},
            {lat + dLat, lon + dLon, 3000},
            {lat - dLat, lon + dLon, 5000}},
           180.0);
}

void ScriptedAircraft::Advance(double realSeconds) {
  if (realSeconds <= 0) return;
  CountReplay(realSeconds);
  if (s_.paused) return;
  double simSeconds = realSeconds * s_.rate256 / 256.0;
  // Small steps keep the turns round when a client polls rarely.
  while (simSeconds > 0) {
    double dt = std::min(simSeconds, 0.5);
    Step(dt);
    simSeconds -= dt;
  }
}

// A replay runs in real time, whatever the simulation rate; the aircraft
// itself is not moved back (the stand-in keeps no recording).
void ScriptedAircraft::CountReplay(double realSeconds) {
  if (s_.replaySeconds <= 0) {
    replayClock_ = 0;
    return;
  }
  replayClock_ += realSeconds;
  while (replayClock_ >= 1.0 && s_.replaySeconds > 0) {
    replayClock_ -= 1.0;
    --s_.replaySeconds;
  }
}

void ScriptedAircraft::SteerRoute(double dt) {
  const Waypoint& w = route_[next_];
  double dN = (w.latDeg - s_.latDeg) * 60.0;
  double dE = (w.lonDeg - s_.lonDeg) * 60.0 * std::cos(s_.latDeg * kDeg);
  if (std::hypot(dN, dE) < 1.0) {  // within a mile: on to the next one
    next_ = (next_ + 1) % route_.size();
    return;
  }
  if (s_.apHeadingHold) {
    TurnTowards(s_.apHeadingDeg, dt);
  } else {
    TurnTowards(Norm360(std::atan2(dE, dN) / kDeg), dt);
  }
  double toGo = w.altFt - s_.altFt;
  s_.vsFpm = std::abs(toGo) < 20 ? 0.0 : std::clamp(toGo * 10.0, -kClimbFpm, kClimbFpm);
}

void ScriptedAircraft::TurnTowards(double want, double dt) {
  double diff = std::remainder(want - s_.headingDeg, 360.0);
  double turn = std::clamp(diff, -kTurnRateDegPerSec * dt, kTurnRateDegPerSec * dt);
  s_.headingDeg = Norm360(s_.headingDeg + turn);
  s_.bankDeg = std::abs(diff) > 1.0 ? (diff > 0 ? 25.0 : -25.0) : 0.0;
}

void ScriptedAircraft::Step(double dt) {
  tickClock_ += dt * kTicksPerSecond;
  while (tickClock_ >= 1.0) {
    tickClock_ -= 1.0;
    ++tick_;
  }
  if (s_.slew != 0) return;  // slewing: the position moves only by writes
  if (!s_.onGround && !route_.empty()) {
    SteerRoute(dt);
  } else if (!s_.onGround && s_.apHeadingHold) {
    TurnTowards(s_.apHeadingDeg, dt);
  }
  if (s_.onGround) {
    s_.vsFpm = 0;
    s_.bankDeg = 0;
  }
  double moving = s_.onGround ? 0.0 : TasKt(s_);
  double nm = moving * dt / 3600.0;
  s_.latDeg = std::clamp(s_.latDeg + nm * std::cos(s_.headingDeg * kDeg) / 60.0, -89.9, 89.9);
  s_.lonDeg += nm * std::sin(s_.headingDeg * kDeg) / (60.0 * std::cos(s_.latDeg * kDeg));
  // Back into -180..180 however far one step went (a client may set any speed).
  if (s_.lonDeg >= 180.0 || s_.lonDeg < -180.0) s_.lonDeg = std::remainder(s_.lonDeg, 360.0);
  s_.altFt += s_.vsFpm * dt / 60.0;
  if (!s_.onGround && s_.altFt <= s_.groundElevFt) {  // touched down
    s_.altFt = s_.groundElevFt;
    s_.onGround = true;
    s_.vsFpm = 0;
  }
  s_.pitchDeg = s_.onGround ? 0.0 : s_.vsFpm > 0 ? 5.0 : s_.vsFpm < 0 ? -2.0 : 2.0;
  if (moving > 0) {  // burn from the mains, then the centre tank
    double gallons = kBurnGalPerHour * dt / 3600.0;
    for (int t : {kLeftMain, kRightMain}) {
      double cap = s_.tankCapacityGal[t];
      if (cap > 0) s_.tankFraction[t] = std::max(0.0, s_.tankFraction[t] - gallons / 2 / cap);
    }
    if (s_.tankFraction[kLeftMain] == 0 && s_.tankFraction[kRightMain] == 0 &&
        s_.tankCapacityGal[kCentre] > 0)
      s_.tankFraction[kCentre] =
          std::max(0.0, s_.tankFraction[kCentre] - gallons / s_.tankCapacityGal[kCentre]);
  }
}

void ScriptedAircraft::Publish(OffsetSpace& sp) {
  if (!constantsPublished_) {
    constantsPublished_ = true;
    sp.Put<uint16_t>(0x0330, 16212);  // altimeter setting, 1013.25 hPa x 16
    sp.Put<uint16_t>(0x0EC6, 16212);  // sea-level pressure
    sp.Put<uint16_t>(0x0AF4, 1715);   // fuel weight, 6.7 lb per gallon x 256
  }
  double metres = s_.altFt * enc::kMetresPerFoot;
  double groundM = s_.groundElevFt * enc::kMetresPerFoot;
  enc::PutFixed64(sp, 0x0560, s_.latDeg * enc::kLatUnitsPerDeg);
  enc::PutFixed64(sp, 0x0568, s_.lonDeg * enc::kLonUnitsPerDeg);
  enc::PutFixed64(sp, 0x0570, metres);
  sp.Put<int32_t>(0x0578, Saturate<int32_t>(-s_.pitchDeg * enc::kAngleUnitsPerDeg));
  sp.Put<int32_t>(0x057C, Saturate<int32_t>(-s_.bankDeg * enc::kAngleUnitsPerDeg));
  sp.Put<uint32_t>(0x0580, Saturate<uint32_t>(Norm360(s_.headingDeg) * enc::kAngleUnitsPerDeg));
  double tas = s_.onGround ? 0.0 : TasKt(s_);
  sp.Put<uint32_t>(0x02B4, Saturate<uint32_t>(tas * 1852.0 / 3600.0 * 65536.0));  // ground speed, no wind
  sp.Put<uint32_t>(0x02B8, Saturate<uint32_t>(tas * 128.0));
  sp.Put<uint32_t>(0x02BC, Saturate<uint32_t>(s_.iasKt * 128.0));
  double vsMs = s_.vsFpm * enc::kMetresPerFoot / 60.0;
  sp.Put<int32_t>(0x02C8, Saturate<int32_t>(vsMs * 256.0));
  sp.Put<double>(0x31A0, s_.vsFpm / 60.0);
  sp.Put<int32_t>(0x0020, Saturate<int32_t>(groundM * 256.0));
  sp.Put<uint32_t>(0x31E4, Saturate<uint32_t>(std::max(0.0, metres - groundM) * 65536.0));
  sp.Put<int32_t>(0x3324, Saturate<int32_t>(std::round(s_.altFt)));
  sp.Put<uint16_t>(0x11C6, Saturate<uint16_t>(tas / 661.5 * 20480.0));
  sp.Put<uint16_t>(0x0366, s_.onGround ? 1 : 0);
  sp.Put<uint16_t>(0x0264, s_.paused ? 1 : 0);
  sp.Put<uint16_t>(0x05DC, s_.slew);
  sp.Put<uint16_t>(0x0C1A, s_.rate256);
  sp.Put<uint16_t>(0x337E, uint16_t(tick_));
  sp.Put<uint16_t>(0x088C, s_.onGround ? 0 : 12000);  // throttle lever 1
  for (int t = 0; t < kTanks; ++t) {
    sp.Put<uint32_t>(kTankLevel[t], Saturate<uint32_t>(s_.tankFraction[t] * kFullTank));
    sp.Put<uint32_t>(kTankLevel[t] + 4, s_.tankCapacityGal[t]);
  }
  // Payload stations: the count, then 48 bytes each (weight in pounds as a
  // double, its name in the last 16 bytes, blank-padded); the zero-fuel
  // weight in pounds x 256 and the centre of gravity.
  double payload = 0;
  sp.Put<uint32_t>(kStationCount, kStations);
  for (int i = 0; i < kStations; ++i) {
    const uint32_t at = kStationBase + kStationBytes * i;
    sp.Put<double>(at, s_.stationLb[i]);
    const char* name = s_.stationName[i] ? s_.stationName[i] : "";
    for (uint32_t k = 0; k < 16; ++k) {
      const char c = *name ? *name++ : ' ';
      sp.Put<uint8_t>(at + 32 + k, static_cast<uint8_t>(c));
    }
    payload += s_.stationLb[i];
  }
  sp.Put<int32_t>(0x3BFC, Saturate<int32_t>((s_.emptyWeightLb + payload) * 256.0));
  sp.Put<double>(0x2EF8, s_.cgFractionMac);
  for (int e = 0; e < kEngines; ++e) {
    if (s_.engine[e] == Engine::Seeded) continue;
    const bool running = s_.engine[e] == Engine::Running;
    const uint32_t at = kEngineBlock + kEngineStride * e;
    sp.Put<uint16_t>(at + kStartFlag, running ? 1 : 0);
    sp.Put<uint16_t>(at + kN2, running ? kIdleN2 : 0);
    sp.Put<uint16_t>(at + kN1, running ? kIdleN1 : 0);
  }
  // Left as seeded until a client starts or ends a replay.
  if (replayPublished_) sp.Put<int32_t>(0x062C, s_.replaySeconds);
}

bool ScriptedAircraft::RunEngine(int n, bool running) {
  if (n < 1 || n > kEngines) return false;
  s_.engine[n - 1] = running ? Engine::Running : Engine::Off;
  return true;
}

void ScriptedAircraft::OnWrite(const OffsetSpace& sp, uint32_t offset, uint32_t size) {
  if (Overlaps(offset, size, 0x0560, 0x0584)) {  // repositioned
    s_.latDeg = std::clamp(enc::GetFixed64(sp, 0x0560) / enc::kLatUnitsPerDeg, -90.0, 90.0);
    s_.lonDeg = std::remainder(enc::GetFixed64(sp, 0x0568) / enc::kLonUnitsPerDeg, 360.0);
    s_.altFt = enc::GetFixed64(sp, 0x0570) / enc::kMetresPerFoot;
    // Negated as doubles: the word may be the one whose negation has no int.
    s_.pitchDeg = -double(sp.Get<int32_t>(0x0578)) / enc::kAngleUnitsPerDeg;
    s_.bankDeg = -double(sp.Get<int32_t>(0x057C)) / enc::kAngleUnitsPerDeg;
    s_.headingDeg = Norm360(sp.Get<uint32_t>(0x0580) / enc::kAngleUnitsPerDeg);
    s_.onGround = s_.altFt <= s_.groundElevFt + 1.0;
    if (s_.onGround) s_.altFt = s_.groundElevFt;
  }
  if (Overlaps(offset, size, 0x0558, 0x055C)) {  // speed given with a reposition
    uint32_t kt = sp.Get<uint32_t>(0x0558);
    if (kt <= 1000) s_.iasKt = kt;
  }
  if (Overlaps(offset, size, 0x055C, 0x0560) && sp.Get<uint32_t>(0x055C) == 1) {  // put on ground
    s_.onGround = true;
    s_.altFt = s_.groundElevFt;
  }
  if (Overlaps(offset, size, 0x07CC, 0x07CE)) {  // autopilot heading, 65536 to the circle
    s_.apHeadingDeg = Norm360(sp.Get<uint16_t>(0x07CC) * 360.0 / 65536.0);
    s_.apHeadingHold = true;
  }
  if (Overlaps(offset, size, 0x02BC, 0x02C0)) s_.iasKt = sp.Get<uint32_t>(0x02BC) / 128.0;
  if (Overlaps(offset, size, 0x02C8, 0x02CA))
    s_.vsFpm = sp.Get<int16_t>(0x02C8) / 256.0 * 60.0 / enc::kMetresPerFoot;
  if (Overlaps(offset, size, 0x062C, 0x0630)) {  // instant replay, seconds
    s_.replaySeconds = sp.Get<int32_t>(0x062C);
    replayClock_ = 0;
    replayPublished_ = true;
  }
  if (Overlaps(offset, size, 0x0262, 0x0264)) s_.paused = sp.Get<uint16_t>(0x0262) != 0;
  if (Overlaps(offset, size, 0x05DC, 0x05DE)) s_.slew = sp.Get<uint16_t>(0x05DC);
  if (Overlaps(offset, size, 0x0C1A, 0x0C1C)) {
    uint16_t r = sp.Get<uint16_t>(0x0C1A);
    if (r >= 64 && r <= 32768) s_.rate256 = r;  // 1/4x to 128x; anything else is ignored
  }
  for (int t = 0; t < kTanks; ++t) {
    if (Overlaps(offset, size, kTankLevel[t], kTankLevel[t] + 4))
      s_.tankFraction[t] = std::min(1.0, sp.Get<uint32_t>(kTankLevel[t]) / kFullTank);
    if (Overlaps(offset, size, kTankLevel[t] + 4, kTankLevel[t] + 8))
      s_.tankCapacityGal[t] = sp.Get<uint32_t>(kTankLevel[t] + 4);
  }
}

}  // namespace standin
