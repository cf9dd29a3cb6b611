// The MAP page's reference-airport block as a user reads it: the instructor
// edition beside the stand-in, the aircraft under 1 NM west of the walk's
// runway (ZZHL 27). The block's course and distance are those from the
// aircraft where the map draws it, with the link up and with it down: a
// link that is lost leaves the aircraft drawn where it was last read, and
// the block reads from there, never from a position that is drawn nowhere;
// a pan after the loss and CTR AIRCR change neither.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/overlay_state.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/program/shutdown.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::ClientPoint;
using vt_test::DrawnVertex;
using vt_test::EndIsAFault;
using vt_test::Drag;
using vt_test::TracedFrame;
using vt_test::UserWalk;

// The texts drawn after the block's identifier, up to its "NM": the
// course and the distance. Empty when the identifier was not drawn.
std::vector<std::string> BlockOf(const std::vector<TextTraceEntry>& frame,
                                 const std::string& ident) {
  std::vector<std::string> out;
  for (size_t i = 0; i < frame.size(); ++i) {
    if (frame[i].text != ident) continue;
    out.clear();
    out.push_back(ident);
    for (size_t j = i + 1; j < frame.size() && j <= i + 3; ++j) {
      out.push_back(frame[j].text);
      if (frame[j].text == "NM") break;
    }
  }
  return out;
}

std::string Joined(const std::vector<std::string>& texts) {
  std::string s;
  for (const std::string& t : texts) s += "[" + t + "]";
  return s;
}

// The distance the block shows, in NM (its third text); -1 when none.
double Distance(const std::vector<std::string>& block) {
  if (block.size() < 4 || block.back() != "NM") return -1;
  return std::atof(block[2].c_str());
}

struct LinkRow {
  const char* name;
  bool panned;  // the map moved away from the aircraft first (cursor key)
};

TEST(MapReadout, TheReferenceBlockReadsFromTheAircraftAsReadWithTheLinkDown) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk walk(vt_test::WithRunway());
  ASSERT_EQ(RefAirport, "ZZHL");
  ASSERT_TRUE(walk.PressPageItem("MAP"));
  walk.Ticks(5);
  const std::vector<std::string> up = BlockOf(TracedFrame(walk), "ZZHL");
  ASSERT_EQ(up.size(), 4u) << Joined(up);
  // 0.02 degrees of longitude east at 47 N: 0.8 NM.
  ASSERT_GT(Distance(up), 0.5) << Joined(up);
  ASSERT_LT(Distance(up), 1.0) << Joined(up);
  const LinkRow rows[] = {
      {"the map on the aircraft", false},
      {"the map panned away", true},
  };
  for (const LinkRow& r : rows) {
    SCOPED_TRACE(r.name);
    ASSERT_TRUE(FsConnected);
    if (r.panned) {
      walk.Key(SDLK_UP);
      walk.Ticks(2);
      ASSERT_TRUE(MapPanned);
    }
    walk.sim().Stop();
    for (int i = 0; i < 100 && FsConnected; ++i) walk.Ticks(1);
    ASSERT_FALSE(FsConnected);
    walk.Ticks(5);
    // The course and the distance as they read with the link up: the
    // aircraft is drawn where it was.
    EXPECT_EQ(Joined(BlockOf(TracedFrame(walk), "ZZHL")), Joined(up));
    ASSERT_TRUE(walk.sim().Start());
    for (int i = 0; i < 400 && !FsConnected; ++i) walk.Ticks(1);
    ASSERT_TRUE(FsConnected);
    walk.Ticks(5);
    EXPECT_EQ(Joined(BlockOf(TracedFrame(walk), "ZZHL")), Joined(up)) << "the link back";
  }
  SetProgramEndHandler(nullptr);
}

// Great-circle distance (NM, a sphere of 3440.065 NM) and initial true
// course (degrees, 0..360) from one point to another, worked out here
// apart from the program's own geodesy.
double GreatCircleNm(double lat1, double lon1, double lat2, double lon2) {
  const double r = M_PI / 180, p1 = lat1 * r, p2 = lat2 * r;
  const double a = std::pow(std::sin((p2 - p1) / 2), 2) +
                   std::cos(p1) * std::cos(p2) * std::pow(std::sin((lon2 - lon1) * r / 2), 2);
  return 2 * 3440.065 * std::asin(std::sqrt(a));
}
double InitialCourse(double lat1, double lon1, double lat2, double lon2) {
  const double r = M_PI / 180, p1 = lat1 * r, p2 = lat2 * r, dl = (lon2 - lon1) * r;
  const double c = std::atan2(std::sin(dl) * std::cos(p2),
                              std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl));
  return std::fmod(c / r + 360, 360);
}

// The light-grey vertices (the aircraft symbol and its rose) of a frame
// within `radius` pixels of a pixel, and how far the middle of their
// extent lies from it.
struct Seen {
  int vertices = 0;
  double off = 0;
};
Seen LightGreyAround(const std::vector<DrawnVertex>& frame, ClientPoint at, double radius) {
  Seen s;
  float x1 = 1e9f, x2 = -1e9f, y1 = 1e9f, y2 = -1e9f;
  for (const DrawnVertex& v : frame) {
    if (std::fabs(v.r - 0.9f) > 0.02f || std::fabs(v.g - 0.9f) > 0.02f ||
        std::fabs(v.b - 0.9f) > 0.02f || std::hypot(v.x - at.x, v.y - at.y) > radius)
      continue;
    ++s.vertices;
    x1 = std::min(x1, v.x), x2 = std::max(x2, v.x), y1 = std::min(y1, v.y), y2 = std::max(y2, v.y);
  }
  if (s.vertices) s.off = std::hypot((x1 + x2) / 2 - at.x, (y1 + y2) / 2 - at.y);
  return s;
}

double PixelsApart(ClientPoint a, ClientPoint b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

struct PanRow {
  const char* name;
  std::function<void(UserWalk&)> pan;
};

// The link lost, then the map panned: the aircraft stays drawn where it was
// last read, the block reads from there, and CTR AIRCR brings the map back
// onto that place, not onto the panned centre. The aircraft stands 7 NM
// north of the runway, so that a read-out from a panned centre shows.
TEST(MapReadout, APanWithTheLinkDownKeepsTheAircraftWhereItWasLastRead) {
  SetProgramEndHandler(EndIsAFault);
  UserWalk::Options o = vt_test::WithRunway();
  o.lat = 47.12;
  o.lon = 8.04;
  UserWalk walk(o);
  ASSERT_EQ(RefAirport, "ZZHL");
  ASSERT_TRUE(walk.PressPageItem("MAP"));
  ASSERT_TRUE(walk.PressPageItem("PAN MODE"));
  walk.Ticks(5);
  const auto a = walk.sim().server().AircraftState();
  const std::vector<std::string> up = BlockOf(TracedFrame(walk), "ZZHL");
  ASSERT_EQ(up.size(), 4u) << Joined(up);
  // The block's figures against a great circle worked out here.
  EXPECT_NEAR(Distance(up), GreatCircleNm(a.latDeg, a.lonDeg, RefLat, RefLon), 0.06) << Joined(up);
  EXPECT_NEAR(std::atof(up[1].c_str()), InitialCourse(a.latDeg, a.lonDeg, RefLat, RefLon), 0.6)
      << Joined(up);
  const ClientPoint onAircraft = UserWalk::MapPixel(a.latDeg, a.lonDeg);
  ASSERT_GT(LightGreyAround(walk.FrameVertices(), onAircraft, 40).vertices, 0)
      << "the aircraft drawn with the link up";

  walk.sim().Stop();
  for (int i = 0; i < 100 && FsConnected; ++i) walk.Ticks(1);
  ASSERT_FALSE(FsConnected);
  walk.Ticks(5);
  ASSERT_EQ(Joined(BlockOf(TracedFrame(walk), "ZZHL")), Joined(up));

  const PanRow rows[] = {
      {"two presses of the up arrow (10 NM north)",
       [](UserWalk& w) {
         for (int k = 0; k < 2; ++k) w.Key(SDLK_UP);
       }},
      {"a left drag in PAN MODE",
       [](UserWalk& w) {
         Drag(w, {ClientWidth / 2 + 100, ClientHeight / 2 - 150},
                  {ClientWidth / 2 - 120, ClientHeight / 2 - 60});
       }},
      {"a FIND hit (the runway end, 7 NM south)",
       [](UserWalk& w) {
         ASSERT_TRUE(w.PressBar("FIND"));
         for (char c : std::string("zzhl")) vt_test::TypeChar(w, c);
         w.Key(SDLK_RETURN);
         w.Ticks(3);
         ASSERT_TRUE(w.PressMenuRow(1));
         w.Ticks(2);
       }},
  };
  for (const PanRow& r : rows) {
    SCOPED_TRACE(r.name);
    r.pan(walk);
    walk.Ticks(3);
    ASSERT_TRUE(MapPanned);
    ASSERT_FALSE(FsConnected);
    const ClientPoint drawn = UserWalk::MapPixel(a.latDeg, a.lonDeg);
    ASSERT_GT(PixelsApart(drawn, onAircraft), 40) << "the map moved";
    ASSERT_TRUE(drawn.x > 0 && drawn.x < ClientWidth && drawn.y > 0 && drawn.y < ClientHeight)
        << "the aircraft inside the view";
    const Seen panned = LightGreyAround(walk.FrameVertices(), drawn, 40);
    EXPECT_GT(panned.vertices, 0) << "the aircraft drawn where it was last read";
    // The airplane's outline reaches further ahead of its place than behind
    // it: the middle of its extent lies some 7 px ahead.
    EXPECT_LE(panned.off, 9);
    EXPECT_EQ(Joined(BlockOf(TracedFrame(walk), "ZZHL")), Joined(up)) << "panned";

    ASSERT_TRUE(walk.PressPageItem("CTR AIRCR"));
    walk.Ticks(3);
    EXPECT_FALSE(MapPanned);
    EXPECT_LE(PixelsApart(UserWalk::MapPixel(a.latDeg, a.lonDeg), onAircraft), 1)
        << "the map back on the aircraft as last read";
    const Seen back = LightGreyAround(walk.FrameVertices(), onAircraft, 40);
    EXPECT_GT(back.vertices, 0);
    EXPECT_LE(back.off, 4);
    EXPECT_EQ(Joined(BlockOf(TracedFrame(walk), "ZZHL")), Joined(up)) << "after CTR AIRCR";
  }
  SetProgramEndHandler(nullptr);
}

}  // namespace
