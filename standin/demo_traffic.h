// Other aircraft around the stand-in's demo flight, published in the
// traffic table the simulator's interface module keeps, so that the map has
// traffic to show:
//   0xF004  16-bit  number of slots in the table
//   0x5520  16-bit  change word, counted up whenever an aircraft joins or
//                   leaves the table
//   0xF080 + 40 k   slot k: id (32-bit), latitude, longitude (degrees) and
//                   altitude (feet) as 4-byte floats, heading (16-bit,
//                   65536 = 360 degrees), ground speed (16-bit, knots),
//                   vertical speed (signed 16-bit, feet per minute), and a
//                   zero-terminated label in the remaining 18 bytes.
// An empty slot is all zero. Time comes from the caller in real seconds; the
// aircraft's pause and simulation rate apply to the traffic too.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "standin/aircraft.h"
#include "standin/offset_space.h"

namespace standin {

class DemoTraffic {
 public:
  static constexpr uint32_t kCountOffset = 0xF004;
  static constexpr uint32_t kChangeOffset = 0x5520;
  static constexpr uint32_t kTableOffset = 0xF080;
  static constexpr uint32_t kSlotSize = 40;

  struct Target {
    uint32_t id = 0;
    std::string label;
    double latDeg = 0, lonDeg = 0;
    double altFt = 0, headingDeg = 0, groundSpeedKt = 0, vsFpm = 0;
    bool present = true;
  };

  // Five aircraft around a centre: two orbits, a shuttle climbing and
  // descending through the centre, a slow light aircraft, and an airliner
  // that comes and goes (2 minutes in every 3).
  void Start(double centreLatDeg, double centreLonDeg);
  bool running() const { return !targets_.empty(); }

  // Moves the traffic on by realSeconds of wall time, scaled by the
  // aircraft's simulation rate; nothing moves while it is paused.
  void Advance(const ScriptedAircraft& aircraft, double realSeconds);
  // Writes the header and every slot (nothing before Start).
  void Publish(OffsetSpace& space) const;

  const std::vector<Target>& targets() const { return targets_; }
  uint16_t changeWord() const { return change_; }

 private:
  // How each target flies: a turn rate, a leash around the centre beyond
  // which it turns back, and an altitude swinging around a base.
  struct Pattern {
    double startNorthNm, startEastNm, startHeadingDeg;
    double turnDegPerSec;
    double leashNm;
    double baseAltFt, swingFt, swingPeriodS;
    double presentS, cycleS;  // present for presentS of every cycleS; 0 = always
  };
  void Place(size_t k);
  void Step(double dt);

  double centreLat_ = 0, centreLon_ = 0;
  double clock_ = 0;  // simulated seconds since Start
  std::vector<Pattern> patterns_;
  std::vector<Target> targets_;
  uint16_t change_ = 0;
};

}  // namespace standin
