// The map centre and rotation as the main cycle leaves them at the end of a
// tick, for the painter, the keyboard handler and the trace and terrain code.
// Map units are minutes of arc: MapCentreX = MapLon x 60, MapCentreY =
// MapLat x 60. They run in this order near the end of the cycle, before the
// repaint.
#pragma once

#include <cstdint>

// The map centre of this tick: LastMapLat/LastMapLon = MapLat/MapLon.
void CopyCycleCentre();

// The map follows the aircraft: once the map centre is known (MapLat not 0)
// and the cycle's last poll status is 0, MapCentreX/Y take MapLon/MapLat in
// map units, and MapRotation the aircraft heading (0 while the map is
// panned). pollStatus is the cycle's link status.
void FollowAircraft(int16_t pollStatus);

// A north-up map (heading-up off in the display settings) has no rotation.
void ResetMapRotation();

// The angle (degrees, counter-clockwise) by which the map is drawn turned:
// MapRotation, less the magnetic variation on a heading-up map. The painter
// turns the map by it and the pointer conversion turns back by it.
double DrawnMapRotation();
