// The layers of the navaid step that draw geometry, not a symbol alone:
// ILS approach feathers (list 4030), runway rectangles with centreline and
// designator (list 4050) and airport symbols (list 4040), compiled from
// Picked() in a full rebuild. The runway list also fills NearRunways() with
// the runway ends near the aircraft, for the 3-D runway view.
//
// Both shapes are computed with rhumb-line moves (LatLonToMap) once per
// rebuild and kept in the lists; positions are degrees, distances nautical
// miles, vertices at (longitude x 60, latitude x 60).
#pragma once

#include "app/navdata/navaid_record.h"

struct GeoPoint {
  double lat = 0, lon = 0;  // degrees
};

// p moved nm nautical miles along the rhumb line of course Norm360(course).
GeoPoint MovedAlong(GeoPoint p, double course, double nm);

// ILS feather of a localiser at p0 with approach course c: P1 9 NM back
// along c + 180, P2 and P3 10 NM back along c + 183 and c + 177.
struct IlsFeather {
  GeoPoint p0, p1, p2, p3;
};
IlsFeather IlsFeatherOf(GeoPoint p0, double course);
// Line width 2 and one closed loop P0, P1, P2, P0, P3, P1: the approach
// centreline to 9 NM and two sides 3 degrees off it to 10 NM, the tail
// notched back to 9 NM. Colour: the caller's.
void DrawIlsFeather(const IlsFeather& f);

// Runway rectangle from start point s along heading c, half-length l and
// half-width w (NM), each corner moved from the previous one: A = s moved w
// along c - 90, B = A moved 2l along c, C = B moved 2w along c + 90, D = C
// moved 2l along c + 180. D is the right-hand corner at the start end, C
// the right-hand corner at the far end.
struct RunwayRect {
  GeoPoint a, b, c, d;
};
RunwayRect RunwayRectOf(GeoPoint s, double heading, double halfLength, double halfWidth);
// One filled quadrilateral A, B, C, D in the colour in force.
void FillRunwayRect(const RunwayRect& r);

// List 4030 from every "ILS" of Picked(), in (1, 0.4, 0.4): feather and
// label (ident, name, frequency "000.00") at P3. With RefAirportOnly set,
// only ILSs whose 30-character name holds RefAirport followed by a blank.
void BuildIlsList();
// Start point of a runway's rectangle: an "RWE" record's own position (its
// threshold); for an "RWY" record, which stands at the runway's centre, the
// position moved halfLength (NM) back along the heading, so that the
// rectangle is centred on the record.
GeoPoint RunwayStart(const NavaidRecord& r, double halfLength);

// List 4050 from every "RWE" and "RWY" of Picked() longer than MinRwyLen:
// deletes list 3223 (the 3-D runway view rebuilds it), appends the runway
// ends within 100 NM (flat-degree distance) of the aircraft to
// NearRunways(), and, unless the heading is -180 or less, draws the
// rectangle from RunwayStart (translucent dark fill, grey outline), the
// centreline and, with ShowID, the designator " XXX " at D. Sets no line
// width.
void BuildRunwayList();
// List 4040 from every "ICA" of Picked() whose longest runway is longer
// than MinRwyLen: airport symbol and label (ident, name), light grey on the
// green background, dark grey on the white one, else white.
void BuildAirportList();

// Cuts NearRunways() back to its empty element 0 (every full rebuild, before
// the navaid-file check).
void ClearNearRunways();

// Runway drawing scales: feet to NM-ish map lengths of the layer lists.
inline constexpr double kFeetPerMetre = 3.28084;
