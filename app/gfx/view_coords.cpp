#include "app/gfx/view_coords.h"

#include "app/gfx/gfx_state.h"
#include "app/core/geodesy.h"

namespace {
double Sign(double v) {
  return v > 0 ? 1 : (v < 0 ? -1 : 0);
}
}  // namespace

double cshowLon(double lon) {
  const double s = Sign(lon - ViewLon);
  // The tiny latitude step keeps the two positions from being identical
  // for the rhumb-line formula.
  const double d = DistanceNM(ViewLat, ViewLon, ViewLat + 0.0000000001, lon);
  return -(s * d * ViewScale);
}

double cshowLat(double lat) {
  const double s = Sign(lat - ViewLat);
  const double d = DistanceNM(ViewLat, ViewLon, lat, ViewLon);
  return -(s * d * ViewScale);
}
