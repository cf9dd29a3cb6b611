// Drawing the traffic table (traffic_state.h): the traffic list (kTrafficList) that
// the map frame calls, and the intercept trend of one aircraft that the
// trace timer adds to the trace list 14.
#pragma once

#include <string>

#include "app/map/traffic_state.h"

// Rebuilds the traffic list: frees the entries unseen for more than 25 s, sets
// each moving entry's Range (whole nautical miles from the map centre,
// below 1000), and draws every moving aircraft nearer than 100 NM with its
// two label lines, all in (0.8, 0.8, 0). The reader runs it on every fourth
// call, with the GL context current and no list open.
void RebuildTrafficList();
// The map frame's traffic step: the traffic list, unless TCAS is off.
void DrawTrafficLayer();

// The first label line of an entry: its call sign and its altitude relative
// to the own aircraft in hundreds of feet ("ABC123 +12"), or a single blank
// while DisableTCASCallSigns is on.
std::string TrafficLabel(const TrafficRecord& e);
// The second label line: ground speed in tens of knots and altitude in
// hundreds of feet ("25/350").
std::string TrafficSpeedAltitude(const TrafficRecord& e);

// Dots along an aircraft's predicted track (degrees, knots, degrees true)
// up to where the own aircraft, flying straight at it at its true airspeed,
// would come closest, and a line from the own aircraft to that point. Draws
// into the list being compiled (the caller's point size); changes the
// current colour. Nothing but the colour while the own true airspeed is
// 100 kt or less.
void glTargetTrend(const double& lat, const double& lon, const float& groundSpeed,
                   const float& heading);
