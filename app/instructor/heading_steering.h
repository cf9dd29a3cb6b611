// Autopilot heading steering: once a second (the Track timer) the program
// hands the simulator's autopilot one heading towards the navaid picked on
// the map (PickedNavaid). A VOR, NDB, fix or airport is flown direct; an
// ILS is approached through an intercept point on the approach side
// (DIRECT), an initial approach fix on the extended centreline (IAF) and
// the localizer itself (FINAL). Every heading carries the wind correction
// (heading minus track), so the ground track follows the course.
#pragma once

#include <optional>

// One tick: the repositioning step (while the link is up), then one
// steering step.
void Track_Timer();

// One steering step alone: computes the heading and hands it to setAPHdg.
void SteerStep();
// The same step without the hand-over: the heading it would send (degrees,
// the wind correction included, not brought into 0..360), or none.
std::optional<double> SteerHeading();

// After the navaid table was reloaded: the pick may name another record,
// so it is dropped and switched-on steering waits for a new one.
void ForgetPickAfterReload();
