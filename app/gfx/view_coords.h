// Coordinates of the 3-D views: metres (ViewScale units per nautical mile)
// from the view origin ViewLat, ViewLon. Each axis is a one-axis distance,
// negative east and north of the origin, positive west and south; 0 while
// ViewScale is 0.
#pragma once

double cshowLon(double lon);
double cshowLat(double lat);
