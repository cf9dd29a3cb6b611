// Process-wide variables of the perspective 3-D view (view3d.h). Only the
// UI thread touches them; each is defined with its start value in
// view3d_state.cpp (see app/core/state_registry.h). Positions in degrees,
// altitudes in feet, angles in degrees.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// ---- Written by the VIEW page's keys, put back to 0 by the view's first calls
// The detached eye's position; ViewTargetLat 0: the eye follows the aircraft.
extern double ViewTargetLat, ViewTargetLon;
// Look direction: an offset from the aircraft's heading while the eye
// follows it (exactly -180 looks back), the direction itself while it is
// detached (0 there: take the aircraft's heading of that moment).
extern double ViewHeading;
extern double ViewAltOffset;  // feet added to the aircraft's altitude for the eye

// The VIEW page's toggle that adds the flight-path plot to the view. (Here,
// below the instructor page that sets it, because the view reads it.)
extern bool ViewShowPlot;

// ---- Kept by the view -----------------------------------------------------------
// The eye, gliding towards its goal; ViewEyeLat 0: not placed yet.
extern double ViewEyeLat, ViewEyeLon;
extern double ViewEyeAlt;  // feet, smoothed
extern double ViewYaw;     // view heading, 0 to 360, smoothed
extern double ViewPitch, ViewBank;
// Calls of the view, counted up to 5 (only the first four matter).
extern int32_t ViewCalls;
// The aircraft marker's position, gliding towards the aircraft while the
// eye is detached.
extern double ViewMarkerLat, ViewMarkerLon;

// ---- Hook to the owner of the FMC route ---------------------------------------------
// One element of the FMC route table as the view reads it.
struct ViewRouteLeg {
  std::string Ident;  // the record's 8-character ident as stored
  double Lat = 0, Lon = 0;
  float Altitude = 0;  // feet
};
// The route table, elements 0 to its upper bound (element 0 alone: no
// route). Set by the route's owner; while unset the view has no route.
struct View3dCallbackSlots {
  std::vector<ViewRouteLeg> (*ViewRouteLegs)() = nullptr;
};
View3dCallbackSlots& View3dCallbacks();
