// Navaid, fix, airport and flight-plan waypoint symbols at a map position.
//
// Each symbol is drawn in its own counted matrix push: a translation to the
// position (x = 60 x longitude, y = 60 x latitude, in minutes of arc), the
// frame's symbol transform (list 7: turns the symbol upright against the
// map's rotation and sizes it with the zoom) and the shape lists of the
// world layer (world_layer.h). Called while a frame is drawn or while a
// layer list is compiled, so the calls land in that list. Positions are
// degrees; the colour is the caller's unless stated.
#pragma once

// Triangle (list 11), line width 2.
void glFixSymbol(double lat, double lon);
void glNdbSymbol(double lat, double lon);
// Circle of radius 5 (list 24), line width 1.
void glIcaSymbol(double lat, double lon);
// VOR shape chosen by the class value: m = kind rounded (halves to even),
// remainder after division by 10 (sign of the kind). m = 0 draws list 10;
// then, independently, bit 1 list 5010, bit 2 list 5011, bit 4 lists 5010
// and 5012. Line width 2.
void glVorSymbol(double lat, double lon, double kind);
// Flight-plan waypoint: the star (list 111) in grey 0.3 at width 3, then in
// pink (1, 0.5, 1) at width 2, which stays current. Nothing when a
// coordinate's magnitude is 180 or more.
void glWptSymbol(double lat, double lon);

// Two procedures of the symbol family with no effect: ZeroResult reads as 0,
// EmptyPair returns nothing.
double ZeroResult(const double& lat, const double& lon);
void EmptyPair(double, double);
