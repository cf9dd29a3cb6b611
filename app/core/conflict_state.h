// The simulated conflict traffic: artificial aircraft that the instructor
// can place among the simulator's traffic. Only record 0 is moved and sent.
#pragma once

#include <array>
#include <cstdint>
#include <limits>

struct ConflictRecord {
  double Stamp = 0;     // s since midnight of the last update; 0 = not armed
  double Lat = 0;       // degrees, north positive
  double Lon = 0;       // degrees, east positive
  double Alt = 0;       // ft
  double Hdg = 0;       // degrees true
  double Speed = 0;     // kt (80 to 900 from the value entry)
  double VS = 0;        // ft/min (-9000 to 9000)
  double Distance = 0;  // NM (5 to 50); set by the value entry, not used by the mover
  // ft; the lowest it descends to: the ground under the trainee at its
  // start plus the clearance a target below keeps. Where it gets there it
  // levels off. The lowest double: no floor (not started by COMMENCE).
  double Floor = std::numeric_limits<double>::lowest();

  bool operator==(const ConflictRecord&) const = default;
};
extern std::array<ConflictRecord, 9> Conflict;

// Monotonic twin of record 0's stamp: the platform tick of the mover's last
// update and the stamp it wrote then. While the stamp is still that one,
// the time flown is taken from the tick, so that it does not jump when the
// clock passes midnight; a stamp set by someone else (arming) is timed from
// the time of day, across midnight.
extern uint32_t ConflictTick;  // ms
extern double ConflictTickOf;
// The link record 0 was started on (WorkLostItsLink, link_work.h).
extern uint32_t ConflictLink;
