// Process-wide variables of the moving map: the frame, the display-list builder and the world
// layer, and the values the graphics toolkit reads.
// Only the UI thread touches them; each is defined with its start value in
// the .cpp beside this header (see app/core/state_registry.h).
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
  bool operator==(const WorldPoint&) const = default;
};
// The outline from element 0 (the file's first record); elements past the
// file's end are zero. WorldCount is the file length / 6 (0 until loaded);
// the outline walks elements 1 to WorldCount.
extern std::vector<WorldPoint> WorldPoints;
extern double WorldCount;

// ---- Map frame, display-list builder and world layer ------------------------
// (map_frame.cpp, map_lists.cpp, world_layer.cpp). Map units are minutes of
// arc: x = longitude x 60, y = latitude x 60. Times of day are seconds since
// midnight (single precision).

// Frame variables kept between frames.
extern double FrameCentreX, FrameCentreY;  // map centre drawn by this frame, map units
extern double FrameZoom;                   // zoom drawn by this frame (negative)
extern int16_t FrameCount;                 // frames drawn: 1 .. 5001, then from 100 again
extern bool InstructorStartDone;           // InstructorAtStart has been applied
extern float MenuOpenTime;                 // when the map menu was first drawn; 0 = closed
extern double LastZoom;                    // Zoom at the last large zoom change
// Change detector of the radio overlay (empty until its list is first
// compiled); those of the approach geometry and the airport circles are in
// overlay_state.h.
extern std::string RadioSignature;
// Size factor of map texts and symbols, worked out at the start of every
// map frame from the font size, the zoom and the window width.
extern double TextScale;

// Rebuild bookkeeping shared by the frame and the display-list builder.
extern double RecentreLat, RecentreLon;  // map centre at the last world recentre (degrees)
extern double BuildLat, BuildLon;        // map centre at the last navaid-layer build (degrees)
extern float FirstBuildTime;             // end of the first builder run; 0 before

// Plot points of the builder's mode 4 (list 20): elements 1 up, one name and
// position (degrees) per point; element 0 unused. Nothing fills them yet.
extern std::vector<std::string> PlotPointName;
extern std::vector<double> PlotPointLat, PlotPointLon;

// Map menu toggles "SMOOTH LAT/LON" and "SMOOTH ZOOM": the frame glides its
// centre and zoom a tenth of the way per frame instead of jumping.
extern bool SmoothLatLon, SmoothZoom;

// The main window's mouse pointer as the map last set it: 0 the arrow,
// 11 the hourglass (the display-list builder while it works).
extern int16_t MainMousePointer;

// State the frame reads whose owners (main cycle, input handlers, start-up
// logo, instructor pages) do not declare it yet. Defaults as at start.
extern double LastMapLat, LastMapLon;  // map centre at the end of the last main-cycle tick
extern double ApAltitude;              // autopilot selected altitude, feet
extern bool MapDragged;                // the map is being dragged with the mouse
extern bool AltKeyDown;                // Alt held: the map is not drawn
extern bool LogoDone;                  // the start-up logo phase is over
extern float LogoStart;                // millisecond tick at the first logo frame; 0 = not yet
extern bool LogoUnusable;              // logo.txt missing, empty or unreadable: no drawing this run
extern bool ShowTaxiways;              // airport-diagram taxiway layer (nothing sets it)

// Hooks to the main window, set by the start-up; tests leave them unset.
// Unset: the pointer is only recorded, the window counts as visible, and
// the wheel is not hooked (the frame asks again on later frames).
struct WindowCallbackSlots {
  void (*SetMousePointer)(int16_t pointer) = nullptr;
  bool (*MainWindowVisible)() = nullptr;
  void (*HookWheel)() = nullptr;
};
WindowCallbackSlots& WindowCallbacks();

// Every variable of this file back to its start value (the main-window
// hooks are wiring, not state, and are kept).
void ResetMapFrameState();
