// Placing a geographic point of the loaded object file in the 3-D view:
// longitude and latitude (degrees) become metres east and north of the
// file's origin, the first point placed after ClearObjects (a point on the
// equator, latitude exactly 0, leaves the origin unset for the next one).
// The whole file uses the scale of the origin's latitude.
#pragma once

#include <string_view>

// Metres east and north of the origin (setting the origin first when it is
// not set).
void GeoMetres(double lon, double lat, double& east, double& north);
// Translates the current matrix to the point.
void GeoTranslate(double lon, double lat);
// One vertex at the point, h x 100 metres high; between glBegin and glEnd.
void GeoVertex(double lon, double lat, double h);
// The text in the 3-D outline font at the point, ten units to the em
// (lists 1000 + code; with FontSmooth 1 also the outlines, lists 2000 +
// code, in grey at line width 0.3, which stay in force). Blank texts draw
// nothing; texts are cut at the 400-character text buffer.
void GeoText3D(std::string_view text, double lon, double lat);
