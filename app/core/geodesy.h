// Geodesy of the moving map: angle normalisation, heading differences, the
// rhumb-line (loxodrome) course and distance, the great-circle distance,
// plane distances of map points, moving a position along a rhumb line and
// the length of a degree of latitude and longitude.
//
// Positions are degrees (north and east positive), distances nautical miles,
// courses degrees clockwise from true north. The map works in minutes of arc
// (degrees x 60), so one map unit of latitude is one nautical mile.
//
// Each operation uses its own rounded circle constant and degrees-per-radian
// factor (see geodesy.cpp). They are part of the results the map and the
// instructor pages were tuned with and are kept as they are.
//
// Documented behaviour kept on purpose: DistanceNM and RhumbCourse do not
// wrap at the 180th meridian (a route across it is taken the long way
// round), and DistanceNM switches to the great circle only when the FIRST
// longitude lies beyond 175 degrees east or west.
#pragma once

#include <cstdint>

// x + 360, then 360 subtracted at most twice while above 360: for x above
// -360 up to 720 the result lies in (0, 360], 0 giving 360. Larger values
// are not fully reduced. Keeps the precision of its argument.
template <class T>
T Norm360(T x) {
  T v = x + T(360);
  if (v > T(360)) v = v - T(360);
  if (v > T(360)) v = v - T(360);
  return v;
}

// A heading, course or bearing as the user is shown it: any number of turns
// either way brought into [0, 360) and rounded as its text rounds it
// (FormatPattern with `decimals` places, or with kAllDigits as NumText and
// StrNum write a Double), a text that would read 360 reading 0. So a shown
// value lies in 000.0 to 359.9 whatever the sum it came from (a heading from
// the link is the true heading plus the variation, not brought into 0 to
// 360). A value that is not finite is returned as it is.
inline constexpr int kAllDigits = -1;
double ShownDirection(double deg, int decimals);

// Unsigned difference of two headings in whole degrees, 0 to 180. Each
// heading is rounded to a whole degree (halves to even) first. A heading too
// large for a 32-bit whole number throws StepFailed (the caller's step fails).
int32_t HeadingDiff(double a, double b);

// Signed difference a - b in single precision, -180 to 180: positive when a
// lies clockwise of b. HeadingDiff2(10, 350) = 20.
float HeadingDiff2(float a, float b);

// True course along the rhumb line from the first position to the second,
// above 0 and at most 360. Two positions on one meridian give 360 going
// north and 180 going south, two on one parallel 90 going east and 270
// going west, identical positions 360. Otherwise a latitude at or beyond
// +-90 gives 360.
double RhumbCourse(double lat1, double lon1, double lat2, double lon2);

// Distance in nautical miles: 0 for identical positions; the great circle
// when lon1 lies beyond +-175 degrees; the rhumb line otherwise. 0 when the
// arithmetic fails.
double DistanceNM(double lat1, double lon1, double lat2, double lon2);

// Great-circle distance in nautical miles (spherical law of cosines); 0 for
// identical or nearly antipodal positions and when the arithmetic fails.
double GreatCircleDist(double lat1, double lon1, double lat2, double lon2);

// Plane distance of two points in the caller's units.
double PointDistance(double x1, double y1, double x2, double y2);

// -1 when the plane distance of the points is strictly below limit, else 0
// (callers read any non-zero value as "close").
double DistanceExceeds(double x1, double y1, double x2, double y2, double limit);

// Moves (lat, lon) in place by dist nautical miles along the rhumb line of
// the true course. A new latitude beyond +-89.99 is set to +-89.9; the
// longitude is brought back into -180 to 180. A step whose arithmetic fails
// is skipped (an input latitude beyond +-90 leaves the longitude as it was).
void LatLonToMap(double& lat, double& lon, double course, double dist);

// The north-south extent in degrees of `metres` at latitude lat.
double MetersPerDegLat(int32_t metres, double lat);
// The east-west extent in degrees of `metres` at latitude lat. Throws
// StepFailed where a degree of longitude has no length.
double MetersPerDegLon(int32_t metres, double lat);
