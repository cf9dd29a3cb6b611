// The MAP page's reference-airport block as a user reads it: the instructor
// edition beside the stand-in, the aircraft under 1 NM west of the walk's
// runway (ZZHL 27). The block's course and distance are those from the
// aircraft where the map draws it, with the link up and with it down: a
// link that is lost leaves the aircraft drawn where it was last read, and
// the block reads from there, never from a position that is drawn nowhere.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/program/shutdown.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::EndIsAFault;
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

TEST(MapReadout, TheReferenceBlockReadsFromTheAircraftAsDrawnWithTheLinkDown) {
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

}  // namespace
