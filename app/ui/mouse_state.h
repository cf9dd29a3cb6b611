// State of the main window's mouse handlers beyond the pointer itself
// (pointer_state.h): the map drag and pointer-follow modes, the measure
// line's switch time, the command-bar hover, the map pick and the seam to
// the instructor pages' click. Definitions in mouse_state.cpp.
//
// Some of these live with the map or the main cycle, which read them; the
// names the input handlers use are references to them.
#pragma once

#include <cstdint>

#include "app/core/aircraft_state.h"
#include "app/gfx/fixed_pages_state.h"
#include "app/ui/list_choice_state.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/gfx/overlay_state.h"

// ---- Drag and follow ---------------------------------------------------------

// The grabbed point of a right-button drag (MouseLat/MouseLon at the press),
// degrees.
extern double DragLat, DragLon;
// A drag step is armed. Kept apart from the grabbed longitude, so that a
// point grabbed exactly on the prime meridian drags like any other.
extern bool DragActive;
// Pointer-follow mode (Alt + right press): the map centre eases towards the
// pointer; the main cycle ends its ticks early meanwhile (it knows the flag
// as MapDragging).
inline bool& MapFollowPointer = MapDragging;

// ---- Measure line --------------------------------------------------------------

// The measure line from the aircraft to the pointer is shown (MeasureActive,
// the map's MeasureLine, declared with the instructor pages' state), and
// the time of day (seconds) at which it was switched (MeasureLineTime);
// 0 = never.
inline float& MeasureStart = MeasureLineTime;

// ---- Command bar ---------------------------------------------------------------

// Slot of the command bar under the pointer at the last frame, 0 for none.
extern int16_t CommandHover;

// ---- Map pick ------------------------------------------------------------------

// The navaid picked on the map, PickedNavaid (the map's FoundNavaid), is
// declared with the instructor pages' state (fixed_pages_state.h).
// PickedNavaid before the current pick, excluded from it, so that presses
// at one point alternate between the nearest candidates.
extern int32_t PreviousPick;
// The window of Navaids() around the map centre the map last selected
// (the map's NavFirst/NavLast); the pick looks at these records only.
inline double& NavRangeFirst = NavFirst;
inline double& NavRangeLast = NavLast;

// ---- Callbacks -----------------------------------------------------------------------

// A press while the instructor pages are shown (and neither a command-bar
// button nor the options menu takes it) hands the click, at client pixel
// (x, y) with button 1 left, 2 right, 4 middle, to the pages' own press
// procedure: the page frame's step and the grid's click. The instructor
// installs it at start-up; unset, the press only goes on to the map steps.
// True when a page button took the press (it is then no map click).
struct MouseCallbackSlots {
  bool (*InstructorPageClick)(float x, float y, int16_t button) = nullptr;
};
MouseCallbackSlots& MouseCallbacks();
