// Process-wide variables owned by this subsystem, declared in one place so
// that they can be seen together and reset by tests. Only the UI thread
// touches them. Definitions live in state.cpp beside this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>


// ---- Map values read by the graphics toolkit (symbols, globe list) ---------

// Ratio of the map's vertical to its horizontal extent, set every frame.
extern double MapScale;
// True while the map centre is detached from the aircraft.
extern bool MapPanned;
// Time of day (seconds since midnight) of the last key or mouse event;
// 0 when cleared. Stamped by the input handlers and the frame; the globe
// list builder turns an old stamp into a full rebuild of the map's lists.
extern float LastInputTime;

// One record of the world outline file `<base>.wrl`: a code (> 7 starts a
// polyline whose class is code / 1000, 1..7 continues it, < 1 separates),
// latitude and longitude in minutes of arc, north and east positive.
struct WorldPoint {
  int16_t code = 0;
  int16_t lat = 0;
  int16_t lon = 0;
};
// The outline from element 0 (the file's first record); elements past the
// file's end are zero. WorldCount is the file length / 6 (0 until loaded);
// the outline walks elements 1 to WorldCount.
extern std::vector<WorldPoint> WorldPoints;
extern double WorldCount;
