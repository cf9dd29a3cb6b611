// Aircraft outlines drawn from lists 3300 (top view, nose +y) and 3301
// (side view, nose +x): kind 0 picks the top view, 1 the side view; any
// other kind names a list that does not exist and draws nothing. Drawn in
// the current colour; a positive heading turns the outline clockwise.
#pragma once

// The outline at (x, y), turned by heading degrees, scaled by size.
void glAppPlane(double x, double y, double heading, double size, double kind);
// As glAppPlane (scale before the turn), first compiling lists 3301 and
// 3300 when list 3301 is missing.
void glAppPlaneTop(double x, double y, double heading, double size, double kind);
// The outline at the current origin (x and y have no effect), stretched in
// y by MapScale unless the map is panned.
void glFlyPlane(double x, double y, double heading, double size, double kind);
// Does nothing.
void ShowFly();
