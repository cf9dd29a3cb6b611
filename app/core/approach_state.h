// The approach monitor's recording and the tuned ILS station.
#pragma once

#include <cstdint>
#include <vector>

// One recorded point of an approach.
struct ApproachPoint {
  double Distance = 0;    // great-circle distance to the ILS station, NM
  double Lat = 0;         // aircraft, degrees
  double Lon = 0;
  double RadAlt = 0;      // ft
  double TrueAlt = 0;     // ft, from the simulator's metres
  double Alt = 0;         // ft
  float IAS = 0;          // kt
  double VS = 0;          // ft/min
  double GsDev = 0;       // signed glide-slope needle / -127
  double LocDev = 0;      // signed localiser needle / -127
  double Hdg = 0;         // degrees
  double CrossTrack = 0;  // NM from the extended centreline; positive when the
                          // course to the station is below the localiser course
  int32_t Gear = 0;       // 0 up .. 16383 down
  int32_t Flaps = 0;
  int32_t Spoiler = 0;

  bool operator==(const ApproachPoint&) const = default;
};
// Elements 1 upwards: the points in time order; element 0: a copy of the
// newest. The instructor pages start a new recording; the monitor appends.
extern std::vector<ApproachPoint> ApproachPoints;
extern float ApproachStamp;  // s since midnight of the monitor's last run

// The monitor also reads the tuned ILS station (IlsLat ... IlsGsLon) and the
// radios (NavsOut1 bit 0: an ILS is tuned; NavsOut7: the needles, localiser
// in the low byte and glide slope in the high byte, each signed -127..127),
// which the map's radio overlay refreshes every frame: app/core/radio_state.h.
