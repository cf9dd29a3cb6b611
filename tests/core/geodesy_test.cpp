#include "app/core/geodesy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "app/core/step_guard.h"
#include "tests/navdata/navdata_test_util.h"
#include "tests/support/temp_folder.h"

namespace {

TEST(Norm360, AddsAFullTurnAndTakesAtMostTwoOff) {
  struct Case {
    const char* name;
    double in, out;
  } cases[] = {
      {"zero is a full turn", 0, 360},        {"full turn stays", 360, 360},
      {"minus a full turn is zero", -360, 0}, {"two turns is one", 720, 360},
      {"small negative", -10, 350},           {"just past a turn", 370, 10},
      {"too large: not reduced", 1000, 640},  {"too small: not reduced", -400, -40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Norm360(c.in), c.out);
  }
  // A single stays a single: 0.1 + 360 - 360 in single precision.
  EXPECT_EQ(Norm360(0.1f), 0.100006104f);
  static_assert(std::is_same_v<decltype(Norm360(1.0f)), float>);
}

// What a text of a heading shows: in [0, 360) at the text's resolution,
// whatever the turns of the sum it came from, never 360 and never negative.
TEST(ShownDirection, LiesIn000To359AtTheShownResolution) {
  struct Case {
    const char* name;
    double in;
    int decimals;
    double out;
  } cases[] = {
      {"true 000 at 23.1 E: below 0", -23.1, 1, 336.9},
      {"true 350 at 20 W: above 360", 370, 1, 10},
      {"north", 0, 1, 0},
      {"a full turn", 360, 1, 0},
      {"minus a full turn", -360, 1, 0},
      {"several turns", 3 * 360 + 45.25, 1, 45.3},
      {"several turns back", -3 * 360 - 45.25, 1, 314.8},
      {"rounds up to 360.0: north", 359.96, 1, 0},
      {"just under north: 0.04 W of it", -0.04, 1, 0},
      {"stays below 360", 359.94, 1, 359.9},
      {"whole degrees", 359.6, 0, 0},
      {"whole degrees below 0", -0.6, 0, 359},
      {"every digit", -23.1, kAllDigits, 336.9},
      {"every digit, next to 360", 360 - 1e-13, kAllDigits, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(ShownDirection(c.in, c.decimals), c.out, 1e-9);
    EXPECT_GE(ShownDirection(c.in, c.decimals), 0.0);
    EXPECT_LT(ShownDirection(c.in, c.decimals), 360.0);
  }
  EXPECT_TRUE(std::isnan(ShownDirection(std::nan(""), 1)));
}

TEST(HeadingDiff, WholeDegreesFoldedIntoHalfATurn) {
  struct Case {
    const char* name;
    double a, b;
    int32_t d;
  } cases[] = {
      {"across north", 10, 350, 20},
      {"rounded to whole degrees", 10.4, 20, 10},
      {"opposite", 0, 180, 180},
      {"half rounds to even: 360.5 -> 360", 0.5, 0, 0},
      {"half rounds to even: 361.5 -> 362", 1.5, 0, 2},
      {"negative heading", -90, 90, 180},
      {"beyond one turn", 725, 5, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(HeadingDiff(c.a, c.b), c.d);
  }
  // A heading beyond the 32-bit range fails the caller's step.
  EXPECT_THROW(HeadingDiff(3e9, 0), StepFailed);
}

TEST(HeadingDiff2, SignedSinglePrecisionDifference) {
  struct Case {
    const char* name;
    float a, b, d;
  } cases[] = {
      {"clockwise across north", 10, 350, 20}, {"anticlockwise across north", 350, 10, -20},
      {"0 counts as 360", 0, 180, 180},        {"and the other way", 180, 0, -180},
      {"not rounded", 10.25f, 10, 0.25f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FLOAT_EQ(HeadingDiff2(c.a, c.b), c.d);
  }
}

TEST(RhumbCourse, FollowsTheMercatorRhumbLine) {
  struct Case {
    const char* name;
    double lat1, lon1, lat2, lon2, lo, hi;
  } cases[] = {
      {"north-east, just under 45", 0, 10, 1, 11, 44.998, 45.0},
      {"south-west, just under 225", 1, 11, 0, 10, 224.998, 225.0},
      {"north-west, just over 315", 0, 10, 1, 9, 315.0, 315.002},
      {"south-east, just over 135", 1, 9, 0, 10, 135.0, 135.002},
      {"no wrap at the 180th meridian: west the long way", 50, 179, 51, -179, 270.25, 270.26},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double r = RhumbCourse(c.lat1, c.lon1, c.lat2, c.lon2);
    EXPECT_GT(r, c.lo);
    EXPECT_LT(r, c.hi);
  }
}

// On one meridian or one parallel the formula cannot tell the direction;
// callers steer the autopilot and draw trend lines with the result.
TEST(RhumbCourse, MeridiansAndParallelsGiveTheTrueCourse) {
  struct Case {
    const char* name;
    double lat1, lon1, lat2, lon2, course;
  } cases[] = {
      {"due north", 10, 10, 11, 10, 360},
      {"due south", 11, 10, 10, 10, 180},
      {"due east", 10, 10, 10, 11, 90},
      {"due west", 10, 11, 10, 10, 270},
      {"identical points", 10, 10, 10, 10, 360},
      {"east across the meridian is taken the long way: west", 50, 179, 50, -179, 270},
      {"from the pole, the arithmetic fails", 90, 0, 10, 5, 360},
      {"beyond the pole", 95, 0, 10, 5, 360},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RhumbCourse(c.lat1, c.lon1, c.lat2, c.lon2), c.course);
  }
}

TEST(DistanceNM, RhumbLineWithGreatCircleOnlyBeyond175) {
  struct Case {
    const char* name;
    double lat1, lon1, lat2, lon2, nm, tol;
  } cases[] = {
      {"identical positions", 50, 8, 50, 8, 0, 0},
      {"one degree along the equator", 0, 10, 0, 11, 60, 1e-3},
      {"diagonal degree", 0, 10, 1, 11, 84.85066, 1e-3},
      {"departure on a parallel", 60, 10, 60, 12, 60.0, 1e-3},
      {"first longitude beyond 175: great circle", 0, 176, 0, 177, 60, 1e-3},
      {"first longitude beyond 175 going west", 0, 177, 0, 176, 60, 1e-3},
      {"170 to -170: rhumb line the long way", 0, 170, 0, -170, 20402.17, 0.01},
      {"from the pole: arithmetic fails", 90, 0, 10, 5, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(DistanceNM(c.lat1, c.lon1, c.lat2, c.lon2), c.nm, c.tol);
  }
}

TEST(GreatCircleDist, LawOfCosinesInNauticalMiles) {
  struct Case {
    const char* name;
    double lat1, lon1, lat2, lon2, nm, tol;
  } cases[] = {
      {"identical positions", 47.3, 8.6, 47.3, 8.6, 0, 0},
      {"one degree of longitude on the equator", 0, 0, 0, 1, 60, 1e-3},
      {"a quarter of the equator", 0, 0, 0, 90, 5400, 0.01},
      {"across the 180th meridian the short way", 0, 179, 0, -179, 120, 1e-3},
      {"antipodes count as 0", 0, 0, 0, 180, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(GreatCircleDist(c.lat1, c.lon1, c.lat2, c.lon2), c.nm, c.tol);
  }
}

TEST(PlaneDistance, PointDistanceAndTheCloseTest) {
  EXPECT_DOUBLE_EQ(PointDistance(0, 0, 3, 4), 5);
  EXPECT_EQ(DistanceExceeds(0, 0, 0.03, 0.03, 0.05), -1);
  EXPECT_EQ(DistanceExceeds(0, 0, 0.03, 0.03, 0.04), 0);
  EXPECT_EQ(DistanceExceeds(0, 0, 3, 4, 5), 0);  // equal to the limit is not close
}

TEST(LatLonToMap, MovesAlongTheRhumbLineInPlace) {
  struct Case {
    const char* name;
    double lat, lon, course, dist, lat2, lon2, tol;
  } cases[] = {
      {"east along the equator", 0, 0, 90, 60, 0, 1, 1e-5},
      {"north one degree", 0, 0, 0, 60, 1, 0, 1e-9},
      {"south-west", 10, 10, 225, 60 * std::sqrt(2.0), 9, 8.985, 0.01},
      {"clamped near the pole to 89.9", 89.5, 0, 0, 60, 89.9, 0, 1e-9},
      {"across the 180th meridian eastward", 0, 179.5, 90, 60, 0, -179.5, 1e-5},
      {"latitude beyond 90: the longitude stays", 95, 10, 0, 60, 89.9, 10, 1e-9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    double lat = c.lat, lon = c.lon;
    LatLonToMap(lat, lon, c.course, c.dist);
    EXPECT_NEAR(lat, c.lat2, c.tol);
    EXPECT_NEAR(lon, c.lon2, c.tol);
  }
}

TEST(MetersPerDeg, ExtentsOfADistanceInDegrees) {
  EXPECT_DOUBLE_EQ(MetersPerDegLat(1000, 0), 1000 / (111132.09 - 566.05 + 1.2 - 0.002));
  EXPECT_DOUBLE_EQ(MetersPerDegLon(1000, 0), 1000 / (111415.13 - 94.55 + 0.12));
  EXPECT_GT(MetersPerDegLon(1000, 60), 1.9 * MetersPerDegLon(1000, 0));
  EXPECT_LT(MetersPerDegLat(1000, 60), MetersPerDegLat(1000, 0));
}

// ---- Against an independent ellipsoidal reference ---------------------------
//
// GeographicLib's GeodSolve (geodesics) and RhumbSolve (rhumb lines) on the
// WGS 84 ellipsoid, for long routes (over 1000 NM) between real navaids of
// the shipped database. The program's formulas are spherical with 60 NM to
// the degree, a sphere of 6366.7 km radius. The ellipsoid's radii of
// curvature run from 6335.4 km (along the meridian at the equator) to
// 6399.6 km (at the poles), so a distance may differ by up to 0.52%: the
// tolerance is 0.6% (measured here: at most 0.36%). A spherical rhumb line
// differs from the ellipsoidal one through the isometric latitude, by up to
// e^2 sin(lat) = 0.0067 rad of Mercator latitude; over these routes that
// turns the course by at most a few tenths of a degree: the tolerance is
// 0.5 degree (measured: at most 0.18).

struct Route {
  double lat1, lon1, lat2, lon2;
};

struct Solved {
  double azi = 0, nm = 0;
};

// Long routes between navaids, picked evenly through the database.
std::vector<Route> SampleRoutes() {
  auto recs = navtest::DecodeAll(navtest::ReadAll(navtest::ShippedDataDir() + "/Veltrane.dat"));
  std::vector<NavaidRecord> vors;
  for (const auto& r : recs)
    if (r.Kind == "VOR") vors.push_back(r);
  std::vector<Route> routes;
  const size_t n = vors.size();
  for (size_t k = 0; n > 0 && k < 400 && routes.size() < 80; ++k) {
    const auto& a = vors[(k * 131) % n];
    const auto& b = vors[(k * 257 + n / 2) % n];
    if (GreatCircleDist(a.Lat, a.Lon, b.Lat, b.Lon) > 1000)
      routes.push_back({a.Lat, a.Lon, b.Lat, b.Lon});
  }
  return routes;
}

std::vector<Solved> Solve(const std::string& tool, const std::vector<Route>& routes) {
  std::ostringstream in;
  in.precision(12);
  for (const auto& r : routes)
    in << r.lat1 << ' ' << r.lon1 << ' ' << r.lat2 << ' ' << r.lon2 << '\n';
  vt_test::TempFolder dir;
  const std::string file = dir.at("routes.txt");
  dir.write("routes.txt", in.str());
  bool ok = false;
  std::istringstream out(navtest::RunCommand(tool + " -i -p 9 < " + file, &ok));
  std::vector<Solved> res;
  if (!ok) return res;
  // GeodSolve: azi1 azi2 s12; RhumbSolve: azi12 s12 S12.
  for (size_t i = 0; i < routes.size(); ++i) {
    double a, b, c;
    out >> a >> b >> c;
    res.push_back({a, (tool == "GeodSolve" ? c : b) / 1852.0});
  }
  return res;
}

TEST(GeodesyReference, GreatCircleAgainstGeodSolve) {
  ASSERT_TRUE(navtest::HaveTool("GeodSolve")) << "GeodSolve (Debian geographiclib-tools) is needed";
  auto routes = SampleRoutes();
  ASSERT_GE(routes.size(), 40u);
  auto ref = Solve("GeodSolve", routes);
  ASSERT_EQ(ref.size(), routes.size());
  for (size_t i = 0; i < routes.size(); ++i) {
    const auto& r = routes[i];
    SCOPED_TRACE(::testing::Message()
                 << r.lat1 << "," << r.lon1 << " -> " << r.lat2 << "," << r.lon2);
    EXPECT_NEAR(GreatCircleDist(r.lat1, r.lon1, r.lat2, r.lon2), ref[i].nm, 0.006 * ref[i].nm);
    // Beyond 175 degrees DistanceNM takes the same great circle.
    if (std::fabs(r.lon1) > 175) {
      EXPECT_NEAR(DistanceNM(r.lat1, r.lon1, r.lat2, r.lon2), ref[i].nm, 0.006 * ref[i].nm);
    }
  }
}

TEST(GeodesyReference, RhumbLineAgainstRhumbSolve) {
  ASSERT_TRUE(navtest::HaveTool("RhumbSolve"))
      << "RhumbSolve (Debian geographiclib-tools) is needed";
  // Routes the program takes the short way: no crossing of the 180th
  // meridian (it does not wrap there) and a first longitude within 175.
  std::vector<Route> routes;
  for (const auto& r : SampleRoutes())
    if (std::fabs(r.lon2 - r.lon1) < 180 && std::fabs(r.lon1) <= 175) routes.push_back(r);
  ASSERT_GE(routes.size(), 30u);
  auto ref = Solve("RhumbSolve", routes);
  ASSERT_EQ(ref.size(), routes.size());
  for (size_t i = 0; i < routes.size(); ++i) {
    const auto& r = routes[i];
    SCOPED_TRACE(::testing::Message()
                 << r.lat1 << "," << r.lon1 << " -> " << r.lat2 << "," << r.lon2);
    EXPECT_NEAR(DistanceNM(r.lat1, r.lon1, r.lat2, r.lon2), ref[i].nm, 0.006 * ref[i].nm);
    double azi = ref[i].azi < 0 ? ref[i].azi + 360 : ref[i].azi;
    double d = std::fabs(RhumbCourse(r.lat1, r.lon1, r.lat2, r.lon2) - azi);
    EXPECT_LT(std::fmin(d, 360 - d), 0.5);
  }
}

}  // namespace
