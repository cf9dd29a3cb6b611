// The navaid picked on the map, and whether the A/P steering flies to it
// now: switched on, not waiting for a pick, and the pick names a record of
// the navaid table. The info line claims steering, and a click on the map
// is refused as a new pick, only while it does; the steering itself flies
// towards nothing else.
#pragma once

struct NavaidRecord;

// The record FoundNavaid names, used rounded; nullptr for none (0) and for
// an index a reload left past the table's end.
const NavaidRecord* PickedRecord();

bool SteeringToPick();
