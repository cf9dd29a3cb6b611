// The world outline on a globe (display list 4), and the map's "rebuild
// after the last input" trigger that runs each time the list is built.
//
// The globe has radius 40 around the origin: z through the north pole,
// x through latitude 0 / longitude 0, longitude 90 east on +y. The list is
// compiled, not drawn; nothing in the program calls it.
#pragma once

#include <cstdint>

inline constexpr unsigned kGlobeList = 4;

// 1. If LastInputTime is 0, stamps it with the time of day; else if the
//    time of day is more than 2 s away from it (either way), asks the map
//    for a full rebuild (glData mode 2) and clears it.
// 2. Recompiles list 4 from WorldPoints() elements 1..WorldCount: one line
//    strip per polyline, blue for classes 6 and 7, else green; jumps of
//    more than 10000 minutes of longitude between continuation points are
//    left out (no line across the date line). A list compiled from the same
//    outline is kept as it is.
void make3dlist();

// A hash of the outline as the world lists read it: every element of
// WorldPoints() and WorldCount. Never 0.
uint64_t WorldPointsKey();

// Emits the globe vertex of longitude a and latitude b (radians) into the
// open primitive.
void Vertex3D(double a, double b);
