/*
 * Flies a few made-up aircraft around a centre and writes them into the offset space as table
 * slots. Start fills patterns_ and targets_ in step, so index k stands for a pattern, its target
 * and its slot alike. Advance turns real seconds into simulated ones and hands them in slices to
 * Step, which moves the targets; Publish then copies them out. Until Start has run, targets_ is
 * empty and both do nothing.
 */
#include "standin/demo_traffic.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace standin {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;
constexpr double kTurnBackDegPerSec = 3.0;  // a standard-rate turn back towards the centre
constexpr size_t kLabelBytes = 18;

// fmod keeps the sign, so -90 stays -90 and needs the 360 added to become 270.
double Norm360(double h) {
  h = std::fmod(h, 360.0);
  return h < 0 ? h + 360.0 : h;
}

}  // namespace

void DemoTraffic::Start(double centreLatDeg, double centreLonDeg) {
  centreLat_ = centreLatDeg;
  centreLon_ = centreLonDeg;
  clock_ = 0;
  change_ = 1;
  // Turn rates of the orbits: a full circle of radius r at speed v takes
  // 2 pi r / v hours.
  const auto orbit = [](double radiusNm, double kt) {
    // At 210 kt a 6 nm circle takes about 646 s, which is 0.56 degrees a second; a negative rate
    // turns left.
    return 360.0 * kt / (2 * kPi * radiusNm) / 3600.0;
  };
  // Row k belongs to row k of who below, and the speed given to orbit must match the kt there, or
  // the radius changes.
  patterns_ = {
      {4, -6, 90, orbit(6, 210), 0, 4000, 0, 0, 0, 0},
      {-8, 0, 270, -orbit(12, 240), 0, 7000, 0, 0, 0, 0},
      {0, -20, 90, 0, 20, 6000, 3000, 240, 0, 0},
      {-5, -5, 0, orbit(3, 95), 0, 2500, 0, 0, 0, 0},
      {25, 3, 180, 0, 25, 11000, 1500, 300, 120, 180},
  };
  const struct {
    uint32_t id;
    const char* label;
    double kt;
  } who[] = {{1201, "BAW217", 210},
             {1202, "DLH4YT", 240},
             {1203, "EZY82K", 250},
             {1204, "N172SP", 95},
             {1205, "KLM1023", 280}};
  targets_.clear();
  for (const auto& w : who) {
    Target t;
    t.id = w.id;
    t.label = w.label;
    t.groundSpeedKt = w.kt;
    targets_.push_back(t);
  }
  for (size_t k = 0; k < targets_.size(); ++k) Place(k);
}

void DemoTraffic::Place(size_t k) {
  const Pattern& p = patterns_[k];
  Target& t = targets_[k];
  t.latDeg = centreLat_ + p.startNorthNm / 60.0;
  // A degree of longitude shrinks with the cosine of the latitude: at 60 degrees, 30 nm east is
  // one degree. The floor of 0.05 avoids dividing by almost zero near the poles.
  t.lonDeg = centreLon_ + p.startEastNm / (60.0 * std::max(0.05, std::cos(centreLat_ * kDeg)));
  t.headingDeg = p.startHeadingDeg;
  t.altFt = p.baseAltFt;
  t.vsFpm = 0;
}

void DemoTraffic::Advance(const ScriptedAircraft& aircraft, double realSeconds) {
  if (!running() || realSeconds <= 0 || aircraft.state().paused) return;
  double simSeconds = realSeconds * aircraft.state().rate256 / 256.0;
  while (simSeconds > 0) {
    // Short slices keep the turns round: 1.2 s runs as 0.5, 0.5 and 0.2.
    const double dt = std::min(simSeconds, 0.5);
    Step(dt);
    simSeconds -= dt;
  }
}

void DemoTraffic::Step(double dt) {
  clock_ += dt;
  const double cosLat = std::max(0.05, std::cos(centreLat_ * kDeg));
  for (size_t k = 0; k < targets_.size(); ++k) {
    const Pattern& p = patterns_[k];
    Target& t = targets_[k];
    if (p.cycleS > 0) {
      const bool present = std::fmod(clock_, p.cycleS) < p.presentS;
      if (present != t.present) {
        t.present = present;
        ++change_;
        if (present) Place(k);  // comes in again where it first came from
      }
    }
    // Heading: the pattern's turn, or back towards the centre when beyond
    // the leash.
    double turn = p.turnDegPerSec;
    const double north = (t.latDeg - centreLat_) * 60.0;
    const double east = (t.lonDeg - centreLon_) * 60.0 * cosLat;
    if (p.leashNm > 0 && std::hypot(north, east) > p.leashNm) {
      const double home = Norm360(std::atan2(-east, -north) / kDeg);
      const double diff = std::remainder(home - t.headingDeg, 360.0);
      // Turns only while the centre lies more than 90 degrees off the nose; after that the
      // pattern's own rate applies again.
      if (std::abs(diff) > 90) turn = diff > 0 ? kTurnBackDegPerSec : -kTurnBackDegPerSec;
    }
    t.headingDeg = Norm360(t.headingDeg + turn * dt);
    const double nm = t.groundSpeedKt * dt / 3600.0;
    t.latDeg += nm * std::cos(t.headingDeg * kDeg) / 60.0;
    t.lonDeg += nm * std::sin(t.headingDeg * kDeg) / (60.0 * cosLat);
    if (p.swingFt > 0 && p.swingPeriodS > 0) {
      const double w = 2 * kPi / p.swingPeriodS;
      t.altFt = p.baseAltFt + p.swingFt * std::sin(w * clock_);
      // The derivative of the altitude above, per minute: 3000 ft over 240 s peaks near 4712.
      t.vsFpm = p.swingFt * w * std::cos(w * clock_) * 60.0;
    }
  }
}

void DemoTraffic::Publish(OffsetSpace& space) const {
  if (!running()) return;
  space.Put<uint16_t>(kCountOffset, uint16_t(targets_.size()));
  space.Put<uint16_t>(kChangeOffset, change_);
  for (size_t k = 0; k < targets_.size(); ++k) {
    const Target& t = targets_[k];
    uint8_t slot[kSlotSize] = {};
    if (t.present) {
      const auto put = [&slot](size_t at, const void* v, size_t n) {
        std::memcpy(slot + at, v, n);
      };
      const float lat = float(t.latDeg), lon = float(t.lonDeg), alt = float(t.altFt);
      // Just below 360 degrees the rounding can give 65536, which the mask turns into 0.
      const auto heading = uint16_t(std::lround(Norm360(t.headingDeg) / 360.0 * 65536.0) & 0xFFFF);
      const auto speed = uint16_t(std::lround(t.groundSpeedKt));
      const auto vs = int16_t(std::clamp(std::lround(t.vsFpm), -32768L, 32767L));
      put(0, &t.id, 4);
      put(4, &lat, 4);
      put(8, &lon, 4);
      put(12, &alt, 4);
      put(16, &heading, 2);
      put(18, &speed, 2);
      put(20, &vs, 2);
      std::memcpy(slot + 22, t.label.data(), std::min(t.label.size(), kLabelBytes - 1));
    }
    space.Write(kTableOffset + uint32_t(k) * kSlotSize, kSlotSize, slot);
  }
}

}  // namespace standin
