// Where the aircraft is meant, the program takes it where the poll read it,
// never where the map looks: each row starts something that works from the
// aircraft's place, moves the map far away (the arrow keys, a FIND) while it
// runs, and checks what came of it against the stand-in's own aircraft or
// the bytes the stand-in received: the A/P steering's headings (direct and
// ILS), the trace dots, the traffic trend line, the reference airport chosen
// at a connection made while the map was moved, and the variation grid
// after the link was lost. When the map returns to the aircraft (Space, CTR
// AIRCR, RETURN TO FS POSITION) the A/P steering flies on to its navaid and
// its line says so; once it is reached the next pick is taken.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/gfx/plot_trace_state.h"
#include "app/map/traffic_state.h"
#include "app/ui/mouse_state.h"
#include "app/ui/steering_state.h"
#include "app/navdata/navdata_state.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::ClientPoint;
using vt_test::DrawnVertex;
using vt_test::EndHandler;
using vt_test::TypeChar;
using vt_test::UserWalk;
using vt_test::WalkNavaid;

constexpr double kRad = M_PI / 180;

// The rhumb-line course (degrees true, 0..360) from one point to another on
// a sphere, worked out here apart from the program's own geodesy.
double RhumbCourseHere(double lat1, double lon1, double lat2, double lon2) {
  const double dPsi =
      std::log(std::tan(M_PI / 4 + lat2 * kRad / 2) / std::tan(M_PI / 4 + lat1 * kRad / 2));
  const double dLon = std::remainder(lon2 - lon1, 360.0) * kRad;
  return std::fmod(std::atan2(dLon, dPsi) / kRad + 360, 360);
}
double AngleApart(double a, double b) {
  return std::fabs(std::remainder(a - b, 360.0));
}
double NmApart(double lat1, double lon1, double lat2, double lon2) {
  const double dN = (lat2 - lat1) * 60, dE = (lon2 - lon1) * 60 * std::cos(lat1 * kRad);
  return std::hypot(dN, dE);
}

// The aircraft at 47 N 8 E on the ground, beside the runway end ZZHL 27; a
// VOR 6 NM north-east, an ILS 70 NM south-west and a second airport's
// runway end 60 NM north (ZZFR), in ascending latitude.
UserWalk::Options AtZzhl() {
  UserWalk::Options o;
  o.lat = 47.0;
  o.lon = 8.0;
  o.navaids = {
      WalkNavaid("ILS", "IZZS", "ILS ZZSW 09", 46.3, 6.9, 110.3f, 90),
      WalkNavaid("RWE", "27", "RWY END ZZHL 27", 47.0, 8.02, 1400, 270, 9000),
      WalkNavaid("VOR", "ZZV", "ZZ VOR", 47.07, 8.1, 113.1f),
      WalkNavaid("RWE", "09", "RWY END ZZFR 09", 48.0, 8.0, 1300, 90, 9000),
  };
  return o;
}

// The ways a user moves the map away from the aircraft.
void Arrows(UserWalk& walk, int n) {
  for (int k = 0; k < n; ++k) walk.Key(SDLK_UP);
  walk.Ticks(2);
  ASSERT_TRUE(MapPanned);
}
void Find(UserWalk& walk, const char* ident) {
  ASSERT_TRUE(walk.PressBar("FIND"));
  for (const char* c = ident; *c; ++c) TypeChar(walk, *c);
  walk.Key(SDLK_RETURN);
  walk.Ticks(3);
  ASSERT_TRUE(walk.PressMenuRow(1));
  walk.Ticks(2);
  ASSERT_TRUE(MapPanned);
}

standin::ScriptedAircraft::State Aircraft(UserWalk& walk) {
  return walk.sim().server().AircraftState();
}

// The heading the stand-in holds for the autopilot (0x07CC, 65536 = 360
// degrees; no variation and no wind here, so it is the true course).
double ApHeading(UserWalk& walk) {
  return walk.sim().ReadValue<uint16_t>(0x07CC) * 360.0 / 65536;
}

size_t NavaidIndex(const char* ident) {
  for (size_t i = 1; i < Navaids.size(); ++i)
    if (Navaids[i].Ident.trimmed() == ident) return i;
  return 0;
}

// The navaid's pixel where a click lands (OpenGL's rows go up).
ClientPoint ClickPixel(const char* ident) {
  const NavaidRecord& n = Navaids[NavaidIndex(ident)];
  ClientPoint p = UserWalk::MapPixel(n.Lat, n.Lon);
  p.y = ClientHeight - p.y;
  return p;
}

// A/P, then a click on the navaid where the map draws it (on the map, not
// behind a page): the steering's first heading is written within a second.
void SteerTowards(UserWalk& walk, const char* ident) {
  ASSERT_TRUE(walk.PressBar("A/P"));
  const size_t i = NavaidIndex(ident);
  ASSERT_NE(i, 0u) << ident;
  if (std::string(ident) == "ZZV") {
    walk.Click(ClickPixel(ident));
  } else {
    // 70 NM away, off the screen: picked as the map's pick leaves it.
    PickedNavaid = static_cast<double>(i);
    SteerWaiting = false;
  }
  walk.Ticks(15);
  ASSERT_EQ(PickedNavaid, static_cast<double>(i));
  ASSERT_TRUE(SteerArmed && !SteerWaiting);
}

// The heading written while the map is moved, against the course from the
// stand-in's aircraft to the navaid; and again after the aircraft has
// moved half a mile, so that a heading held over from before the move
// would not do either.
void HeadingsFromTheAircraft(UserWalk& walk, const char* ident, const std::function<void()>& pan) {
  const NavaidRecord& n = Navaids[NavaidIndex(ident)];
  auto a = Aircraft(walk);
  EXPECT_LT(AngleApart(ApHeading(walk), RhumbCourseHere(a.latDeg, a.lonDeg, n.Lat, n.Lon)), 0.3)
      << "before the pan";
  pan();
  a.lonDeg -= 0.012;
  walk.sim().server().SetAircraftState(a);
  walk.Ticks(15);  // the steering writes once a second
  a = Aircraft(walk);
  const double want = RhumbCourseHere(a.latDeg, a.lonDeg, n.Lat, n.Lon);
  EXPECT_LT(AngleApart(ApHeading(walk), want), 0.3)
      << "written " << ApHeading(walk) << ", the course from the aircraft " << want;
}

// A second VOR 4 NM east of ZZV, for the pick after ZZV is reached (the
// table in ascending latitude).
void WithSecondVor(UserWalk::Options& o) {
  o.navaids.insert(o.navaids.begin() + 2, WalkNavaid("VOR", "ZZW", "ZZ WEST", 47.05, 8.2, 112.1f));
}

// Whether a text drawn in the next frame holds part.
bool Drawn(UserWalk& walk, std::string_view part) {
  for (const std::string& t : vt_test::DrawnTexts(walk))
    if (t.find(part) != std::string::npos) return true;
  return false;
}

// The A/P steers to ZZV, the map is moved away and brought back by one of
// the ways back: only the view returns. The steering flies on from where
// the aircraft goes and the line says DIRECT; at ZZV it waits and says
// STANDBY, and a click on ZZW aims it there.
void FliesOnAfterTheMapReturns(UserWalk& w, const std::function<void()>& back) {
  SteerTowards(w, "ZZV");
  Arrows(w, 5);
  back();
  ASSERT_FALSE(MapPanned);
  const NavaidRecord& zzv = Navaids[NavaidIndex("ZZV")];
  EXPECT_EQ(PickedNavaid, static_cast<double>(NavaidIndex("ZZV"))) << "the navaid flown to";
  // 3 NM west and a little south: the course to ZZV turns by some 20 degrees.
  auto a = Aircraft(w);
  a.lonDeg -= 0.07;
  a.latDeg -= 0.02;
  w.sim().server().SetAircraftState(a);
  w.Ticks(15);
  a = Aircraft(w);
  const double want = RhumbCourseHere(a.latDeg, a.lonDeg, zzv.Lat, zzv.Lon);
  EXPECT_LT(AngleApart(ApHeading(w), want), 0.3)
      << "written " << ApHeading(w) << ", the course from the aircraft " << want;
  EXPECT_TRUE(Drawn(w, "A/P LOCK DIRECT"));

  // Half a mile from ZZV: reached.
  a.latDeg = zzv.Lat;
  a.lonDeg = zzv.Lon - 0.01;
  w.sim().server().SetAircraftState(a);
  w.Ticks(15);
  EXPECT_TRUE(SteerWaiting);
  EXPECT_TRUE(Drawn(w, "A/P LOCK STANDBY"));
  w.Click(ClickPixel("ZZW"));
  ASSERT_EQ(PickedNavaid, static_cast<double>(NavaidIndex("ZZW"))) << "the next pick taken";
  w.Ticks(15);
  const NavaidRecord& zzw = Navaids[NavaidIndex("ZZW")];
  a = Aircraft(w);
  EXPECT_LT(AngleApart(ApHeading(w), RhumbCourseHere(a.latDeg, a.lonDeg, zzw.Lat, zzw.Lon)), 0.3)
      << "to ZZW";
  EXPECT_TRUE(Drawn(w, "A/P LOCK DIRECT"));
}

// One traffic aircraft in the stand-in's table (slot 0): the layout the
// simulator's interface module publishes (id, latitude, longitude and
// altitude as floats, heading in 65536ths, ground speed, vertical speed,
// label).
void SeedTraffic(UserWalk& walk, double lat, double lon, double headingDeg, uint16_t knots) {
  uint8_t slot[40] = {};
  const uint32_t id = 7;
  const float la = static_cast<float>(lat), lo = static_cast<float>(lon), alt = 5000;
  const auto hdg = static_cast<uint16_t>(std::lround(headingDeg / 360 * 65536) & 0xFFFF);
  std::memcpy(slot, &id, 4);
  std::memcpy(slot + 4, &la, 4);
  std::memcpy(slot + 8, &lo, 4);
  std::memcpy(slot + 12, &alt, 4);
  std::memcpy(slot + 16, &hdg, 2);
  std::memcpy(slot + 18, &knots, 2);
  std::memcpy(slot + 22, "TRAF1", 5);
  walk.sim().Seed(0xF080, std::vector<uint8_t>(slot, slot + 40));
  walk.sim().SeedValue<uint16_t>(0xF004, 1);
  walk.sim().SeedValue<uint16_t>(0x5520, 1);
}

// The trend line's vertices as the next frame draws them (its colour is
// (0.7, 0.7, 1.0)): window pixels.
std::vector<DrawnVertex> TrendLine(UserWalk& walk) {
  std::vector<DrawnVertex> out;
  for (const DrawnVertex& v : walk.FrameVertices())
    if (std::fabs(v.r - 0.7f) < 0.02f && std::fabs(v.g - 0.7f) < 0.02f && std::fabs(v.b - 1) < 0.02f)
      out.push_back(v);
  return out;
}

// The learned variation grid's cell of a position (the grid's rows and
// columns: a degree each, row (lat - 1) rounded + 91, column lon rounded,
// plus 360 west), 0 when the file does not reach it.
int16_t GridCell(UserWalk& walk, double lat, double lon) {
  const std::string g = walk.folder().read("magvar.fms");
  long col = std::lround(lon);
  if (col < 0) col += 360;
  const long row = std::lround(lat - 1) + 91;
  const size_t at = 2 * (181 * static_cast<size_t>(col) + static_cast<size_t>(row));
  if (at + 2 > g.size()) return 0;
  int16_t v = 0;
  std::memcpy(&v, g.data() + at, 2);
  return v;
}

struct Row {
  const char* name;
  std::function<void(UserWalk::Options&)> prepare;  // before the program starts
  std::function<void(UserWalk&)> run;               // starts, pans, checks
};

TEST(PannedAircraftWalk, WhatWorksFromTheAircraftTakesItWhereThePollReadIt) {
  EndHandler ending;
  const Row rows[] = {
      {"A/P direct to a VOR, the map moved with the arrow keys", nullptr,
       [](UserWalk& w) {
         SteerTowards(w, "ZZV");
         HeadingsFromTheAircraft(w, "ZZV", [&] { Arrows(w, 5); });
       }},
      {"A/P direct to a VOR, the map back to the aircraft with Space", WithSecondVor,
       [](UserWalk& w) { FliesOnAfterTheMapReturns(w, [&] { TypeChar(w, ' ', 2); }); }},
      {"A/P direct to a VOR, the map back to the aircraft with CTR AIRCR", WithSecondVor,
       [](UserWalk& w) {
         FliesOnAfterTheMapReturns(w, [&] { ASSERT_TRUE(w.PressPageItem("CTR AIRCR")); });
       }},
      {"A/P direct to a VOR, the map back to the aircraft with RETURN TO FS POSITION",
       WithSecondVor,
       [](UserWalk& w) {
         FliesOnAfterTheMapReturns(w, [&] {
           ASSERT_TRUE(w.OpenPositionList({ClientWidth / 2 + 90, ClientHeight / 2 + 70}));
           ASSERT_TRUE(w.ChooseOption("RETURN TO FS POSITION"));
         });
       }},
      {"A/P to an ILS 70 NM out, the map moved by a FIND of an airport 60 NM north", nullptr,
       [](UserWalk& w) {
         SteerTowards(w, "IZZS");
         HeadingsFromTheAircraft(w, "IZZS", [&] { Find(w, "zzfr"); });
       }},
      {"the trace dots, the map moved with the arrow keys", nullptr,
       [](UserWalk& w) {
         ASSERT_TRUE(w.PressBar("PLOT"));
         ASSERT_TRUE(w.ChooseOption("ON"));
         ASSERT_TRUE(w.PressBar("PLOT"));
         ASSERT_TRUE(w.ChooseOption("DOTS"));
         Arrows(w, 2);
         // The aircraft a little further north at every trace sample (15 s).
         std::vector<std::pair<double, double>> flown{{Aircraft(w).latDeg, Aircraft(w).lonDeg}};
         const int32_t first = TraceIndex;
         for (int k = 0; k < 3; ++k) {
           auto a = Aircraft(w);
           a.latDeg += 0.02;
           w.sim().server().SetAircraftState(a);
           flown.emplace_back(a.latDeg, a.lonDeg);
           w.Ticks(151);
         }
         int own = 0;
         for (int32_t i = first + 1; i <= TraceIndex; ++i) {
           const auto k = static_cast<size_t>(i);
           if (TraceTime[k] != 0) continue;  // a traffic dot
           ++own;
           bool onPath = false;
           for (const auto& [lat, lon] : flown)
             onPath |= std::fabs(TraceLat[k] - lat) < 1e-6 && std::fabs(TraceLon[k] - lon) < 1e-6;
           EXPECT_TRUE(onPath) << "a dot at " << TraceLat[k] << " " << TraceLon[k];
         }
         EXPECT_GE(own, 3) << "a dot for every place the aircraft flew";
       }},
      {"the traffic trend line, the map moved with the arrow keys",
       [](UserWalk::Options& o) {
         o.prepareSimulator = [](vt_test::StandinFixture& sim) {
           // Airborne at 250 kt, held still (paused) so that its place
           // stays where the test reads it.
           auto a = sim.server().AircraftState();
           a.onGround = false;
           a.altFt = a.groundElevFt + 5000;
           a.iasKt = 250;
           a.paused = true;
           sim.server().SetAircraftState(a);
         };
       },
       [](UserWalk& w) {
         const auto a = Aircraft(w);
         // 20 NM east, flying west towards the aircraft at 200 kt.
         SeedTraffic(w, a.latDeg, a.lonDeg + 20 / (60 * std::cos(a.latDeg * kRad)), 270, 200);
         w.Key(SDLK_a, KMOD_CTRL);
         ASSERT_TRUE(ShowTrafficTrend);
         ASSERT_TRUE(w.PressBar("PLOT"));
         ASSERT_TRUE(w.ChooseOption("ON"));
         ASSERT_TRUE(w.PressBar("PLOT"));
         ASSERT_TRUE(w.ChooseOption("DOTS"));
         Arrows(w, 1);
         w.Ticks(151);  // a trace sample, which draws the trends
         const std::vector<DrawnVertex> line = TrendLine(w);
         ASSERT_EQ(line.size(), 2u) << "one trend line";
         const ClientPoint at = UserWalk::MapPixel(a.latDeg, a.lonDeg);
         EXPECT_LT(std::hypot(line[0].x - at.x, line[0].y - at.y), 2)
             << "the line starts at the aircraft, pixel " << at.x << "," << at.y << ", not at "
             << line[0].x << "," << line[0].y;
       }},
      {"the reference airport, chosen at a connection made after a FIND and a pan",
       [](UserWalk::Options& o) {
         o.prepareSimulator = [](vt_test::StandinFixture& sim) { sim.Stop(); };
       },
       [](UserWalk& w) {
         ASSERT_FALSE(FsConnected);
         Find(w, "zzfr");
         Arrows(w, 1);
         ASSERT_TRUE(w.sim().Start());
         for (int i = 0; i < 400 && !FsConnected; ++i) w.Ticks(1);
         ASSERT_TRUE(FsConnected);
         w.Ticks(20);
         // The nearer of the two runway ends to the stand-in's aircraft.
         const auto a = Aircraft(w);
         const bool zzhl = NmApart(a.latDeg, a.lonDeg, 47.0, 8.02) < NmApart(a.latDeg, a.lonDeg, 48.0, 8.0);
         ASSERT_TRUE(zzhl);
         EXPECT_EQ(RefAirport, "ZZHL");
       }},
      {"the variation grid after the link is lost, the map moved with the arrow keys",
       [](UserWalk::Options& o) { o.exe = "Veltrane"; },
       [](UserWalk& w) {
         w.SetTrueHeadingAndVariation(0, -10);
         w.Ticks(120);  // a recording into the aircraft's cell
         const auto a = Aircraft(w);
         EXPECT_NE(GridCell(w, a.latDeg, a.lonDeg), 0) << "the aircraft's cell learnt";
         const int16_t before = GridCell(w, 45, 10);
         Arrows(w, 2);
         w.sim().Stop();
         for (int i = 0; i < 100 && FsConnected; ++i) w.Ticks(1);
         ASSERT_FALSE(FsConnected);
         w.Ticks(250);  // two recording times and more
         EXPECT_EQ(GridCell(w, 45, 10), before) << "the placeholder's cell (45 N 10 E)";
       }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    UserWalk::Options o = AtZzhl();
    if (r.prepare) r.prepare(o);
    UserWalk walk(o);
    // The instructor edition's map keys and picks are the MAP page's.
    if (o.exe == "zqInst") {
      ASSERT_TRUE(walk.PressPageItem("MAP"));
    }
    if (r.run) r.run(walk);
  }
}

}  // namespace
