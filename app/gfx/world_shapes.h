// The world coastline layer: every .\data\world*.wshp shape file compiled
// once into display list 3336 (degrees: x longitude, y latitude), which the
// map painter scales to minutes of arc and calls while the world background
// is on.
//
// List 3336 holds, in this order: a shaded sea of two quads (dark blue
// (0, 0, 0.3) at latitude +-100, light blue (0.3, 0.3, 1) at the equator,
// longitude -180 to 180); then each file in the folder's (case-ignoring,
// sorted) listing order:
//   - "world1.wshp" (exact case): polygons filled in the land colour, a call
//     of list 3335 (the painter compiles it every frame), each part outlined
//     in grey 0.7;
//   - every other file: its shapes in blue (0, 0.1, 1);
//   - polygon parts are tessellated one by one (an inner ring is filled like
//     an outer one); polylines are line strips per part; multipoints one
//     batch of points.
// Fixed westward offsets put the shapes in place on the map: polygons of
// "world2.wshp" 0.3 degrees; of "world3.wshp" 0.6 degrees for a part that
// another part follows and 1.0 for a record's last part; polylines of any
// file 0.35 degrees; world1 polygons and multipoints none.
#pragma once

#include <string>

// Display list numbers used here.
inline constexpr unsigned kWorldShapesList = 3336;
inline constexpr unsigned kLandColourList = 3335;

// Builds list 3336 from the files of .\data\. Needs the map's OpenGL context
// current and no list being compiled. Returns at once when list 3336 exists
// or when the folder holds no "*.wshp" file (the check repeats on the next
// call). A damaged file ends the build with one run-log line; the list is
// always ended, so the build is not retried.
void LoadWorldShapes();

// The same from a given folder (a POSIX path), for tests and benchmarks.
void LoadWorldShapesFrom(const std::string& folder);
