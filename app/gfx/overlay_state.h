// State of the map's overlays: the hovered navaid, the measuring line, the
// approach geometry and airport circles, the info box, the page overlays
// and the crosshair (hover_navaid, approach_overlay, info_box,
// page_overlays). Definitions in overlay_state.cpp.
#pragma once

#include <cstdint>
#include <string>

// The dialogs' state the overlays read (the option list, the pointer in
// page units, the crosshair centre, the map options menu).
#include "app/gfx/dialog_state.h"
#include "app/gfx/menu_state.h"

// ---- Written by the map frame ------------------------------------------------

// The info-box lines (the frame puts them into the main window's hidden
// info text field, InfoText).
extern std::string InfoLine1, InfoLine2, InfoLine3;

// Change detectors of the approach geometry (list 113) and the airport
// circles (list 33): the inputs each list was last compiled from. The
// approach list is drawn from the tuned ILS, the NAV1 course, the fix and
// the aircraft's variation, so a change of any of them recompiles it.
struct ApproachInputs {
  bool compiled = false;
  double ilsLat = 0, ilsLon = 0;
  int32_t nav1Course = 0;
  double fixLat = 0, fixLon = 0;
  double magVar = 0;
  bool operator==(const ApproachInputs&) const = default;
};
extern ApproachInputs ApproachCompiled;
struct CircleCentre {
  double lat = 0, lon = 0;  // degrees
  bool operator==(const CircleCentre&) const = default;
};
extern CircleCentre AirportCirclesCompiled;

// ---- Read by the map frame; their owners (mouse and key handlers, option
// list, menus, editor, instructor pages, autopilot steering, reference
// airport) do not declare them yet. Defaults as at start. ---------------------

extern int32_t HoverNavaid;          // index into Picked() of the navaid under the pointer; 0 = none
// The pointer in the crosshair's page units (the page frame's placement,
// iMenuX/Y/Z or their full-screen copies as fitted to the window,
// FittedPagePlacement), kept by the move handler; the
// drawing procedures recompute MouseGLX/MouseGLY in their own units, these
// stay as the pointer last moved.
extern float PointerGLX, PointerGLY;
extern double MouseLat, MouseLon;    // map position under the pointer, degrees
extern double PickLat, PickLon;      // the picked point of the altitude-drag mode, degrees
extern bool MeasureLine;             // the measuring line from the aircraft to the pointer is on
extern bool MeasureMode;             // measuring: the picked point stays where it is
extern bool AltDragMode;             // the map's altitude-drag mode
extern bool HelpOpen;                // the keyboard-help pop-up is shown
extern bool InstructorVisible;       // the instructor pages are shown over the map
extern bool ApLock, ApStandby;       // autopilot steering towards FoundNavaid: engaged, on standby
// The link the steering was switched on with (WorkLostItsLink, link_work.h).
extern uint32_t SteerLink;
extern int16_t SteerPhase;           // its phase: 0 direct, 1 initial approach fix, 2 final
extern double RefLat, RefLon;        // the reference airport, degrees; 0 = none

// Every variable of this file back to its start value.
void ResetOverlayState();

// ---- The page overlays drawn over the map ------------------------------------
// Each belongs to the input or instructor subsystem, which sets its entry
// at start-up; an unset entry is passed over. They draw in the overlay
// frame (projection glFrustum(-1, 1, -1, 1, 1, 20000), identity
// model-view), hit-test the pointer and carry out pending clicks. Not
// touched by ResetOverlayState.
struct OverlayProcs {
  void (*CommandProc)() = nullptr;          // the command bar
  void (*InstructorProcExtra)() = nullptr;  // the instructor page
  void (*glEditProc)() = nullptr;           // the text editor
  void (*MenuProc)() = nullptr;             // the map options menu
  void (*HelpProc)() = nullptr;             // the keyboard-help pop-up
  void (*MessageProc)() = nullptr;          // the option list and value entry
};
extern OverlayProcs MapOverlayProcs;
