// A small scripted aircraft that gives the stand-in's offset space a life:
// it flies (or stands), publishes its state in the offsets a simulator would,
// and takes the writes a simulator would take (repositioning, airspeed, pause,
// slew, simulation rate, fuel, instant replay). Time comes from the caller,
// in real seconds; the simulation rate scales it.
#pragma once
#include <cstdint>
#include <vector>

#include "standin/offset_space.h"

namespace standin {

struct Waypoint {
  double latDeg, lonDeg, altFt;
};

class ScriptedAircraft {
 public:
  static constexpr int kTanks = 11;  // seven main-block tanks, four of the second block
  static constexpr int kStations = 4;  // payload stations of the light twin
  static constexpr int kEngines = 4;   // engines 1 to 4 have words of their own

  // An engine's words are left as seeded until it is started or stopped;
  // from then on the aircraft publishes them.
  enum class Engine : int8_t { Seeded, Off, Running };

  struct State {
    double latDeg = 0, lonDeg = 0;
    double altFt = 0;           // true altitude
    double groundElevFt = 0;
    double headingDeg = 0;      // true
    double pitchDeg = 0, bankDeg = 0;
    double iasKt = 0;
    double vsFpm = 0;
    bool onGround = true;
    bool paused = false;
    uint16_t slew = 0;          // slew mode word, 0 off
    // The autopilot heading bug (0x07CC, degrees magnetic taken as true);
    // once a client has written it, the aircraft turns to it instead of
    // flying its route.
    bool apHeadingHold = false;
    double apHeadingDeg = 0;
    uint16_t rate256 = 256;     // simulation rate x 256
    double tankFraction[kTanks] = {};
    uint32_t tankCapacityGal[kTanks] = {};
    double emptyWeightLb = 0;
    double stationLb[kStations] = {};
    const char* stationName[kStations] = {};  // at most 16 characters
    double cgFractionMac = 0;  // centre of gravity, fraction of the mean chord
    // Seconds of instant replay still to run (0x062C, 32-bit): a client
    // writes the length, the simulator counts it down once a second.
    int32_t replaySeconds = 0;
    // Each engine on its own, so that one engine's lights and gauges can
    // be told from another's (engine n is engine[n - 1]).
    Engine engine[kEngines] = {};
  };

  ScriptedAircraft();

  // Places the aircraft airborne at the first waypoint and flies the route
  // round and round.
  void FlyRoute(std::vector<Waypoint> route, double iasKt);
  // A square route of the given half-side around a centre, alternating 3000
  // and 5000 ft, at 180 kt.
  void StartDemo(double centreLatDeg, double centreLonDeg, double halfSideNm);

  // Moves the aircraft on by realSeconds of wall time (scaled by the rate).
  void Advance(double realSeconds);
  // Writes the state into the offsets it owns; the first call after
  // construction also sets the constants (pressure, fuel weight).
  void Publish(OffsetSpace& space);
  // Starts (running) or stops engine n (1 to kEngines) at once: its start
  // flag, N1 and N2 from the next Publish on. False for another n.
  bool RunEngine(int n, bool running);
  // A client wrote size bytes at offset (already applied to the space).
  void OnWrite(const OffsetSpace& space, uint32_t offset, uint32_t size);

  const State& state() const { return s_; }
  State& state() { return s_; }
  uint32_t tick() const { return tick_; }

 private:
  void Step(double dt);
  void SteerRoute(double dt);
  void TurnTowards(double wantDeg, double dt);
  void CountReplay(double realSeconds);

  State s_;
  std::vector<Waypoint> route_;
  size_t next_ = 0;
  double tickClock_ = 0;
  uint32_t tick_ = 0;
  bool constantsPublished_ = false;
  double replayClock_ = 0;       // seconds into the current replay second
  bool replayPublished_ = false;  // 0x062C is the aircraft's once a client wrote it
};

// Offset-space encodings a simulator uses (the stand-in's own, kept apart
// from the link library's code).
namespace enc {
void PutFixed64(OffsetSpace& space, uint32_t offset, double units);  // low fraction, high whole
double GetFixed64(const OffsetSpace& space, uint32_t offset);
constexpr double kLatUnitsPerDeg = 10001750.0 / 90.0;
constexpr double kLonUnitsPerDeg = 4294967296.0 / 360.0;
constexpr double kAngleUnitsPerDeg = 4294967296.0 / 360.0;
// The link library converts with 3.281 ft per metre; the stand-in keeps to
// the same factor so that a value written in feet reads back unchanged.
constexpr double kMetresPerFoot = 1.0 / 3.281;
}  // namespace enc

}  // namespace standin
