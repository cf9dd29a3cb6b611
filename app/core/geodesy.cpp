#include "app/core/geodesy.h"

#include <charconv>
#include <cmath>
#include <string>

#include "app/core/convert.h"
#include "app/core/step_guard.h"

namespace {

// The rounded constants the map's geometry was built with. They differ
// between operations on purpose (see geodesy.h); do not unify them.
constexpr double kP = 3.14159265;                  // RhumbCourse, GreatCircleDist
constexpr double kPiFull = 3.14159265358979;       // DistanceNM
constexpr double kQuarterPi = 0.7853981633974475;  // DistanceNM
constexpr double kHalfPi = 1.570796326794895;      // DistanceNM
constexpr double kK = 57.29577777777;              // degrees per radian, in
constexpr double kK2 = 57.295778;                  // degrees per radian, out
constexpr double kK3 = 57.295777778;               // MetersPerDegLat

// Added to the second latitude so that two points on one parallel still
// have a (tiny) difference of Mercator latitude to divide by.
constexpr double kLatNudge = 0.00000001;

// ln(tan(q + 0.5 phi)), the Mercator latitude; false where the logarithm
// has no value (latitudes at or beyond the poles).
bool MercatorLat(double q, double phi, double& out) {
  double t = std::tan(q + 0.5 * phi);
  if (!(t > 0) || !std::isfinite(t)) return false;
  out = std::log(t);
  return std::isfinite(out);
}

}  // namespace

int32_t HeadingDiff(double a, double b) {
  auto whole = [](double h) {
    int32_t r = StepValue(CLngChecked(h + 360.0), "HeadingDiff: heading out of range");
    return Norm360<int32_t>(r % 360);  // remainder keeps the dividend's sign
  };
  int32_t d = whole(a) - whole(b);
  if (d < 0) d = -d;
  if (d > 180) d = 360 - d;
  return d;
}

float HeadingDiff2(float a, float b) {
  float d = Norm360<float>(a) - Norm360<float>(b);
  if (d > 180.0f) d = d - 360.0f;
  if (d < -180.0f) d = d + 360.0f;
  return d;
}

double ShownDirection(double deg, int decimals) {
  if (!std::isfinite(deg)) return deg;
  const double v = Norm360(std::fmod(deg, 360.0));  // (0, 360]
  std::string text;
  if (decimals == kAllDigits) {
    text = NumText(v);
  } else {
    std::string pattern = "0";
    if (decimals > 0) pattern.append(".").append(static_cast<size_t>(decimals), '0');
    text = FormatPattern(v, pattern);
  }
  double shown = v;
  std::from_chars(text.data(), text.data() + text.size(), shown, std::chars_format::general);
  return shown >= 360.0 ? shown - 360.0 : shown;
}

double RhumbCourse(double lat1, double lon1, double lat2, double lon2) {
  // On one meridian or one parallel the rhumb-line formula degenerates (it
  // answers 360 or about 270 whichever way the second point lies); callers
  // steer and draw with the result, so give the true course.
  if (lon1 == lon2) return lat2 < lat1 ? 180.0 : 360.0;
  if (lat1 == lat2) return lon2 > lon1 ? 90.0 : 270.0;

  const double phi1 = lat1 / kK;
  const double phi2 = (lat2 + kLatNudge) / kK;
  double psi1, psi2;
  if (!MercatorLat(kP / 4.0, phi1, psi1) || !MercatorLat(kP / 4.0, phi2, psi2)) return 360.0;
  const double dpsi = psi2 - psi1;
  const double dlon = lon1 - lon2;  // no wrap at the 180th meridian
  const double denom = dpsi * 180.0;
  if (denom == 0.0) return 360.0;
  double theta = std::atan((dlon * kP) / denom);
  if (dlon < 0) theta = theta + kP;
  double c = 360.0 - theta * kK2;
  auto wrap = [](double& v) {
    if (v > 359.0) v = v - 360.0;
    if (v < 0.0) v = v + 360.0;
  };
  wrap(c);
  if (c > 180.0 && c < 270.0) {
    c = c - 180.0;
  } else if (c > 0.0 && c < 90.0) {
    c = c + 180.0;
  }
  wrap(c);
  if (!std::isfinite(c) || c == 0.0) return 360.0;
  return c;
}

double DistanceNM(double lat1, double lon1, double lat2, double lon2) {
  if (lat1 == lat2 && lon1 == lon2) return 0.0;
  if (lon1 < -175.0 || lon1 > 175.0) {
    const double p1 = lat1 / kK, p2 = lat2 / kK, l1 = lon1 / kK, l2 = lon2 / kK;
    const double x = std::sin(p1) * std::sin(p2) + std::cos(p2) * std::cos(p1) * std::cos(l1 - l2);
    const double s = 1.0 - x * x;
    if (!(s > 0)) return 0.0;  // square root of a negative, or division by 0
    const double d = (kHalfPi - std::atan(x / std::sqrt(s))) * 60.0 * kK;
    return std::isfinite(d) ? d : 0.0;
  }
  const double phi1 = lat1 / kK;
  const double phi2 = (lat2 + kLatNudge) / kK;
  double psi1, psi2;
  if (!MercatorLat(kQuarterPi, phi1, psi1) || !MercatorLat(kQuarterPi, phi2, psi2)) return 0.0;
  const double dpsi = psi2 - psi1;
  const double dlon = lon2 - lon1;  // no wrap at the 180th meridian
  const double denom = dpsi * 180.0;
  if (denom == 0.0) return 0.0;
  double theta = std::atan((dlon * kPiFull) / denom);
  if (dlon < 0) theta = theta + kPiFull;
  const double ct = std::cos(theta);
  if (ct == 0.0) return 0.0;
  const double d = std::fabs((phi1 - phi2) / ct) * 60.0;
  if (!std::isfinite(d)) return 0.0;
  return d > 0 ? d * kK : 0.0;
}

double GreatCircleDist(double lat1, double lon1, double lat2, double lon2) {
  const double p1 = lat1 / kK2, p2 = lat2 / kK2, l1 = lon1 / kK2, l2 = lon2 / kK2;
  const double x = std::sin(p1) * std::sin(p2) + std::cos(p2) * std::cos(p1) * std::cos(l1 - l2);
  if (x >= 1.0 || (x >= -1.0 && x <= -1.0 + 0.00000000032)) return 0.0;
  const double s2 = 1.0 - x * x;
  if (!(s2 >= 0)) return 0.0;  // square root of a negative
  const double s = std::sqrt(s2);
  if (s == 0.0) return 0.0;
  const double d = (kP / 2.0 - std::atan(x / s)) * 60.0 * kK2;
  return std::isfinite(d) ? d : 0.0;
}

double PointDistance(double x1, double y1, double x2, double y2) {
  return std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
}

double DistanceExceeds(double x1, double y1, double x2, double y2, double limit) {
  return PointDistance(x1, y1, x2, y2) < limit ? -1.0 : 0.0;
}

void LatLonToMap(double& lat, double& lon, double course, double dist) {
  // Each step that cannot be computed is skipped; what it would have
  // computed stays 0.
  const double a = (360.0 - Norm360(course)) / kK;  // cos a = cos course, tan a = -tan course
  const double phi = lat, lam = lon;
  double phi2 = phi + std::cos(a) * dist / 60.0;
  if (!std::isfinite(phi2)) phi2 = 0.0;
  if (std::fabs(phi2) > 89.99) phi2 = phi2 > 0 ? 89.9 : -89.9;
  double dpsi = 0.0, psi1, psi2;
  if (MercatorLat(45.0 / kK, phi2 / kK, psi2) && MercatorLat(45.0 / kK, phi / kK, psi1)) {
    dpsi = psi2 - psi1;
  }
  double lam2 = lam - std::tan(a) * dpsi * kK;
  if (!std::isfinite(lam2)) lam2 = 0.0;
  for (int i = 0; i < 2; ++i) {
    if (lam2 > 180.0) lam2 = lam2 - 360.0;
    if (lam2 < -180.0) lam2 = lam2 + 360.0;
  }
  lat = phi2;
  lon = lam2;
}

double MetersPerDegLat(int32_t metres, double lat) {
  const double p = lat / kK3;
  const double m =
      111132.09 - 566.05 * std::cos(2 * p) + 1.2 * std::cos(4 * p) - 0.002 * std::cos(6 * p);
  return metres / m;
}

double MetersPerDegLon(int32_t metres, double lat) {
  const double p = lat / kK2;
  const double n = 111415.13 * std::cos(p) - 94.55 * std::cos(3 * p) + 0.12 * std::cos(5 * p);
  if (n == 0.0) throw StepFailed("MetersPerDegLon: no length of a degree at this latitude");
  return metres / n;
}
