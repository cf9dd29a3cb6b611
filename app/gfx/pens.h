// Pens and one-shot line primitives.
//
// The 2-D pen (glMoveTo/glLineTo) and the 3-D pen (glMoveTo3/glLineTo3)
// share the current point PenX, PenY; the 3-D pen draws its point (x, y) at
// the OpenGL point (x, PenHeight, y). Every call issues whole glBegin/glEnd
// blocks, so none may be called inside another block. They draw in the
// current colour and width and change neither, unless stated.
#pragma once

void glMoveTo(double x, double y);
void glLineTo(double x, double y);
void glMoveTo3(double x, double y);
void glLineTo3(double x, double y);

void glLine2D(double x1, double y1, double x2, double y2);
void glLine3D(double x1, double y1, double z1, double x2, double y2, double z2);
void glPoint2D(double x, double y);
void glTriangleOutline(double x1, double y1, double x2, double y2, double x3, double y3);
void glTriangle2D(double x1, double y1, double x2, double y2, double x3, double y3);
// A line with a tick 4 units to either side at each end: horizontal ticks
// on a vertical line, vertical ticks on any other.
void glCrossMark(double x1, double y1, double x2, double y2);

// The slew page's direction arrow: 26 units long along +y before the
// rotation; heading turns it clockwise, tilt about -x. Leaves line width 2
// and sky blue set.
void glnArrow(double x, double y, double heading, double size, double tilt);

// A bevelled translucent panel (nothing calls it). The two unnamed values
// have no effect. Leaves the colour (0.3, 0.3, 0.3, 0.6) set.
void glBevel(double hw, double hh, double, double, double b, float yoff);

// The map's dashed range circle around (lon, lat) in degrees, radius in
// nautical miles: a black dashed loop 3 wide under a red one 2 wide (37
// points, every 10 degrees of course, in map units of minutes of arc),
// labelled "<radius> NM" at course -4. Leaves red, width 2 and stippling
// off.
void SegCircle(double lon, double lat, double radius);
