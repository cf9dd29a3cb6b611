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

// The aircraft as the poll read it, wherever the map looks (degrees): the
// one place every reader that means the aircraft takes it from, never the
// map centre. With the link up, the position the poll read. With it down,
// AcftLat/AcftLon hold a placeholder that stands for no aircraft; the
// aircraft is where the last poll left it (AcftReadLat/AcftReadLon). False
// when that is no position either (exactly 0/0: none was read): a read-out
// then shows no course and no distance.
bool AircraftAsRead(double& lat, double& lon);

// The aircraft as read from the simulator connected now: false while the
// link is down, and on a new link until its first poll has read a position.
// What is recorded or written to the simulator from the aircraft's place
// (the trace, the variation grid, the A/P steering) takes only this, never
// a position kept from a simulator that is gone.
bool AircraftReadNow(double& lat, double& lon);

// The map follows the aircraft again (CTR AIRCR, F10, RETURN TO FS
// POSITION): MapPanned cleared and the map centre put back on the aircraft
// as last read. With the link down no poll would move it there, and the
// aircraft would be drawn at the panned centre; with the link up the next
// poll moves it on. With no position read yet the centre stays.
void CentreOnAircraft();

// A north-up map (heading-up off in the display settings) has no rotation.
void ResetMapRotation();

// The angle (degrees, counter-clockwise) by which the map is drawn turned:
// MapRotation, less the magnetic variation on a heading-up map. The painter
// turns the map by it and the pointer conversion turns back by it.
double DrawnMapRotation();

// ---- The map's scales, from MapScale and the display's quarter turns ------
//
// The map turns rigidly: the painter first stretches map units (x = minutes
// of longitude, y = minutes of latitude) into nautical miles in both axes
// (x by MapLonScale), then turns them by DrawnMapRotation and the display's
// quarter turns, and projects a square of MapViewExtent x |FrameZoom| on
// each side of the centre. A turn done in nautical miles keeps every
// bearing and distance; one done in minutes of arc would shear the map.

// +1 when the display is turned a quarter left (RotateDisplayCCW), -1 a
// quarter right (RotateDisplayCW), 0 when neither or both are set (the two
// turns cancel out).
int DisplayQuarterTurns();

// Nautical miles per minute of longitude at the map centre (about
// cos(latitude)), as the frame's MapScale holds it: MapScale, or its
// inverse while RotateDisplayCCW or RotateDisplayCW is set. 1 while
// MapScale is not yet worked out (0) or unusable.
double MapLonScale();

// The projection's half-extent, in units of |FrameZoom| nautical miles, in
// both directions: MapLonScale on an upright display, 1 on a display turned
// on its side. It keeps a north-up map exactly as wide and tall as before
// the map learnt to turn rigidly.
double MapViewExtent();

// A frame drawn at a map point that must stay upright and round whatever
// the map's turn (symbols, texts, rings, vectors) scales its x by x and its
// y by y first: it then draws in units that span on the screen what a
// minute of longitude spans on an upright north-up map (nautical miles
// times MapViewExtent) in every direction. North-up it is (1, MapScale);
// on a display turned on its side (MapScale, 1).
struct LocalScale {
  double x = 1, y = 1;
};
LocalScale MapLocalScale();
