// The VPATH page's vertical profile of the FMC route (Route()): altitude
// (feet) over distance along the route (NM) in a 400 x 160 box, with an
// altitude scale every 5000 ft, the named waypoints labelled with a line
// down to the ground, green marks from the ground where the path levels
// off or leaves a level stretch, and a scroll bar of the part in view.
//
// Profile units: x = (d - VPathRangeShown) x 4 x 50000 / s per NM and
// y = |a| / s x 160, s = VPathAltShown (ft at the box's top edge), so the
// box shows 100 NM at s = 50000 and 10 NM at s = 5000. The box is placed
// on the instructor page at (-250, -112.5) to (250, 87.5).
#pragma once

// One drawing (every frame while the VPATH page is shown; the latitude and
// longitude are not used). Sets the projection and model-view matrices;
// glides VPathRangeShown and VPathAltShown a quarter of the way towards
// VPathRange and VPathAlt (VPathAlt 0 becomes 50000); sets VPathTop.
void glVPath(double lat, double lon);

// The page content's call as the instructor page frame makes it: glVPath
// between PushMatrix and PopMatrix, the scissor box reset afterwards.
void DrawVPathPage();
