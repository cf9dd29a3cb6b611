// Circles and the traffic target symbol of the map.
//
// Map units are minutes of arc (degrees x 60), about one nautical mile.
// All three draw in the current colour; angles in degrees.
#pragma once

#include <string>

// A circle outline of 37 points (every 10 degrees, the last repeating the
// first) around (cx, cy); polls the GL error state before and after.
// Leaves line width 2.
void gldCircle(double cx, double cy, double r);

// The traffic ring (19 points) and heading vector around (x, y). On entry
// r is the base radius; the ring's radius is r x |Zoom| / 500 x 6, and r
// holds the vector's length afterwards. The ring and vector are scaled by
// the map's local scale (MapLocalScale), so that the ring stays round and
// the vector keeps its true direction on a turned map (north-up: y by
// MapScale). heading exactly 0 draws no vector. The
// vector's outer end lies r_in x CircleStep x speed / 50 map units from
// the centre, whatever the zoom (Settings.CircleStep, 0..16, is the
// vector's length factor). Leaves line width 2.
void glCircle(double x, double y, double& r, double heading, double speed);

// One traffic target at (lat, lon) degrees: ring and vector, the label in
// the display font through the map-text transform (list 6), a climb or
// descent arrow after the label beyond +-300 (exclusive) of verticalSpeed,
// and the second line one text line lower with two blanks in front. The
// second line is taken by value: the caller's text never changes.
// Leaves line width 1, or 0.1 after a FontSmooth 1 outline pass.
void glTrafficSymbol(const std::string& label, std::string secondLine, double lat, double lon,
                     double heading, double altitude, double verticalSpeed, double speed);
