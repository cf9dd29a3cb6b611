// Arcs, round gauges and the control-position markers.
//
// Compass angles: degrees, 0 up (+y), growing clockwise; the point at
// compass angle t and radius r around (cx, cy) is (cx + r sin t,
// cy + r cos t). The angle shifts below are kept exactly as written, since
// with the program's pi MyCos(180 - i) and -MyCos(i) differ in the last
// digits. Only glInstrument sets colours and line widths.
#pragma once

inline constexpr unsigned kGaugeFaceList = 8001;
inline constexpr unsigned kGaugeRingsList = 8002;
inline constexpr unsigned kGaugeGlassList = 8003;
inline constexpr unsigned kGaugeLongPointerList = 8041;
inline constexpr unsigned kGaugeShortPointerList = 8042;

// A line strip clockwise from compass angle start to end, a vertex every
// 2.5 degrees while the angle does not pass the end; end < start draws
// nothing.
void glArc(double cx, double cy, double r, double start, double end);
// A radial tick at a compass angle from radius r to r + length (inwards
// for a negative length).
void glArcLine(double cx, double cy, double r, double angle, double length);
// A filled sector as a fan of 10-degree wedges every 5 degrees (nothing
// calls it); its loop value is not shifted like glArc's.
void glArcfill(double cx, double cy, double r, double start, double end);
// A control-position marker (triangle outlines) at (x + dx, y + dy):
// -2 points right, -1 left, 1 both tip to tip, 2 tip to tip from above
// and below, 3 up, 4 down; any other kind draws nothing.
void glSymbol(double kind, double x, double y, double dx, double dy);
// A round gauge at (x, y) from the aircraft state (nothing calls it):
// 1 altimeter, 2 heading card, 14 heading card with wind pointer,
// 3 airspeed, 4 vertical-speed scale. The first call compiles and draws
// the face, glass, bevel and pointer lists 8001, 8003, 8002, 8041, 8042
// at the origin current before the call. Leaves light grey and width 2
// (or what the text passes set).
void glInstrument(double x, double y, double kind, double ignored);
