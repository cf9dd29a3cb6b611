// The terrain lists: the colour table, the exact triangles of a quad, the
// strip lists list 8888 calls (and none beyond), no second build while one
// runs or for the same tile, a build that fails part-way, and the tile's
// place in the 3-D view's frame. Checked by feedback.
#include "app/gfx/terrain_lists.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/core/startup_state.h"
#include "app/gfx/gfx_state.h"
#include "app/core/geodesy.h"
#include "platform/files.h"
#include "platform/timers.h"
#include "tests/navdata/terrain_test_support.h"

namespace {

using terraintest::CountLog;
using terraintest::Header;
using terraintest::TileBytes;
using vt::test::FeedbackItem;
using vt::test::Rgba;

class TerrainLists : public terraintest::TerrainTest {
 protected:
  // Puts the tile into terrain/ and makes it the tile under the aircraft,
  // as a scan would.
  void Choose(const std::string& name, const TileHeader& h, const std::string& bytes) {
    folder_.write("terrain/" + name, bytes);
    TerrainFileAsListed = ".\\terrain\\" + name;
    TerrainFile = TerrainFileAsListed;
    for (char& c : TerrainFile) c = plat::LowerCp1252(c);
    TerrainHeader = h;
  }
  static void ExpectColour(const Rgba& c, double r, double g, double b) {
    EXPECT_NEAR(c.r, r, 1e-6);
    EXPECT_NEAR(c.g, g, 1e-6);
    EXPECT_NEAR(c.b, b, 1e-6);
    EXPECT_NEAR(c.a, 1, 1e-6);
  }
};

struct ColourCase {
  const char* name;
  double e, r, g, b;
};

TEST_F(TerrainLists, ColourFollowsElevation) {
  const std::vector<ColourCase> cases = {
      {"below -1: green", -2, 0, 0.8, 0},
      {"-1: water", -1, 0, 0, 1},
      {"0: water", 0, 0, 0, 1},
      {"1 m", 1, 0.3, 0.20016, 0.20016},
      {"2500 m", 2500, 0.3, 0.6, 0.6},
      {"4999 m", 4999, 0.3, 0.99984, 0.99984},
      {"5000 m: white", 5000, 1, 1, 1},
      {"8000 m: white", 8000, 1, 1, 1},
      {"between -1 and 0", -0.5, 0.3, 0.19992, 0.19992},
  };
  for (const ColourCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto items = gl().CaptureFeedback([&] {
      glBegin(GL_POINTS);
      TerrainColor(c.e);
      glVertex2f(10, 10);
      glEnd();
    });
    ASSERT_EQ(items.size(), 1u);
    ExpectColour(items[0].v[0].color, c.r, c.g, c.b);
  }
}

TEST_F(TerrainLists, TwoRowsOfThreeColumnsMakeOneQuad) {
  // Column 0 is not drawn: the quad lies between columns 1 and 2.
  const TileHeader h = Header(2, 3, 47.1, 8.2);
  const int samples[2][3] = {{5, 10, 20}, {7, -1, 4000}};
  Choose("q.de2", h, TileBytes(h, 2, [&](int r, int k) { return samples[r][k]; }));
  BuildTerrainLists();
  EXPECT_FALSE(TerrainTile);
  EXPECT_EQ(TerrainLoaded, ".\\terrain\\q.de2");
  const double cLat = (h.SouthLat + h.NorthLat) / 2, cLon = (h.WestLon + h.EastLon) / 2;
  EXPECT_EQ(TerrainCentreLat, cLat);
  EXPECT_EQ(TerrainCentreLon, cLon);

  TileView();
  const auto tris = Triangles(kTerrainStripList);
  ASSERT_EQ(tris.size(), 2u);
  const double sx = 40.0 / 4800, sy = 50.0 / 6000;
  const double x0 = h.WestLon + sx - cLon, x1 = x0 + sx;
  const double y0 = h.NorthLat - sy - cLat, y1 = y0 - sy;  // the northern row at y0
  struct V {
    double x, y, e;
  };
  const V want[2][3] = {{{x0, y0, 10}, {x1, y0, 20}, {x1, y1, 4000}},
                        {{x0, y0, 10}, {x0, y1, -1}, {x1, y1, 4000}}};
  for (int t = 0; t < 2; ++t) {
    ASSERT_EQ(tris[t].v.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(::testing::Message() << "triangle " << t << " vertex " << i);
      const auto& v = tris[t].v[i];
      EXPECT_NEAR(v.x, WinX(want[t][i].x), 1e-3);
      EXPECT_NEAR(v.y, WinX(want[t][i].y), 1e-3);
      EXPECT_NEAR(ElevationOf(v.z), want[t][i].e, 0.5);
    }
  }
  ExpectColour(tris[0].v[0].color, 0.3, 0.2 + 0.8 * 10 / 5000, 0.2 + 0.8 * 10 / 5000);
  ExpectColour(tris[0].v[2].color, 0.3, 0.84, 0.84);
  ExpectColour(tris[1].v[1].color, 0, 0, 1);

  // List 8888 draws the same and leaves light grey current.
  EXPECT_EQ(Triangles(kTerrainList).size(), 2u);
  glColor4f(0, 0, 0, 0);
  glCallList(kTerrainList);
  float c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_NEAR(c[0], 0.9, 1e-6);
}

TEST_F(TerrainLists, ByteTileIsScaledByItsTrailer) {
  TileHeader h = Header(2, 3, 47.1, 8.2);
  h.ElevMin = -100;
  h.ElevRange = 3000;
  Choose("b.DE1", h, TileBytes(h, 1, [](int r, int k) { return r == 0 && k == 1 ? 255 : 1; }));
  BuildTerrainLists();
  TileView();
  const auto tris = Triangles(kTerrainStripList);
  ASSERT_EQ(tris.size(), 2u);
  EXPECT_NEAR(ElevationOf(tris[0].v[0].z), 2900, 0.5);
  EXPECT_NEAR(ElevationOf(tris[0].v[1].z), -89, 0.5);
  ExpectColour(tris[0].v[1].color, 0, 0.8, 0);
}

TEST_F(TerrainLists, TilesOfTwoColumnsOrLessCompileNoTriangles) {
  for (int columns : {1, 2}) {
    SCOPED_TRACE(columns);
    TerrainLoaded.clear();
    const TileHeader h = Header(4, columns, 47.1, 8.2);
    Choose("n.de2", h, TileBytes(h, 2, [](int, int) { return 50; }));
    BuildTerrainLists();
    EXPECT_TRUE(glIsList(kTerrainList));
    TileView();
    EXPECT_TRUE(Triangles(kTerrainList).empty());
  }
}

TEST_F(TerrainLists, StripsBeyondWhatList8888CallsAreNotCompiled) {
  // 1011 rows: strips 1 to 1010; strip 1010 would go to list 9001, which
  // list 8888 does not call.
  static int pumps = 0;
  pumps = 0;
  SetTerrainPumpForTesting([] { ++pumps; });
  const TileHeader h = Header(1011, 3, 47.1, 8.2);
  Choose("tall.de2", h, TileBytes(h, 2, [](int r, int) { return r; }));
  BuildTerrainLists();
  EXPECT_EQ(pumps, 100);  // between the lists: strips 10, 20, ... 1000
  EXPECT_FALSE(glIsList(kTerrainLastStripList + 1));
  // List 8900 holds strips 1-9, 8901 strips 10-19, list 9000 strips 1000-1009.
  // The view follows the strips south: 1/120 degree each.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-1, 1, -5, 5, -10000, 10000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  EXPECT_EQ(Triangles(kTerrainStripList).size(), 18u);
  EXPECT_EQ(Triangles(kTerrainStripList + 1).size(), 20u);
  const auto last = Triangles(kTerrainLastStripList);
  ASSERT_EQ(last.size(), 20u);
  EXPECT_NEAR(ElevationOf(last.back().v[2].z), 1009, 0.5);  // the southern row of strip 1009
  EXPECT_EQ(Triangles(kTerrainList).size(), 2018u);
}

TEST_F(TerrainLists, NoSecondBuildWhileOneRunsNorForTheSameTile) {
  const TileHeader h = Header(25, 3, 47.1, 8.2);
  Choose("a.de2", h, TileBytes(h, 2, [](int, int) { return 100; }));
  folder_.write("terrain/b.de2", TileBytes(h, 2, [](int, int) { return 200; }));
  // Inside the build's pump: the flag is up, and a build asked for another
  // tile returns without touching a list.
  static bool raised = false;
  static bool touched = false;
  raised = touched = false;
  SetTerrainPumpForTesting([] {
    raised = TerrainTile;
    TerrainFile = TerrainFileAsListed = ".\\terrain\\b.de2";
    const bool before = glIsList(kTerrainStripList + 1);
    BuildTerrainLists();
    touched = glIsList(kTerrainStripList + 1) != before || TerrainLoaded != ".\\terrain\\a.de2";
    TerrainFile = TerrainFileAsListed = ".\\terrain\\a.de2";
  });
  BuildTerrainLists();
  EXPECT_TRUE(raised);
  EXPECT_FALSE(touched);
  EXPECT_FALSE(TerrainTile);

  // The same tile again: the lists stay as they are.
  SetTerrainPumpForTesting(nullptr);
  glNewList(kTerrainStripList, GL_COMPILE);
  glEndList();
  BuildTerrainLists();
  TileView();
  EXPECT_TRUE(Triangles(kTerrainStripList).empty());
}

TEST_F(TerrainLists, FramePaintedDuringTheBuildLeavesTheCallersDrawingState) {
  // The build runs inside a frame; a frame painted from the event loop in
  // between sets up its own matrices, colour and line width.
  SetTerrainPumpForTesting([] {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glScaled(3, 3, 3);
    glColor3f(0, 1, 0);
    glLineWidth(5);
  });
  const TileHeader h = Header(12, 3, 47.1, 8.2);
  Choose("p.de2", h, TileBytes(h, 2, [](int, int) { return 100; }));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 10, 0, 20, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslated(4, 5, 0);
  glColor3f(1, 0, 0);
  glLineWidth(2);
  BuildTerrainLists();
  GLdouble m[16], p[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  glGetDoublev(GL_PROJECTION_MATRIX, p);
  EXPECT_EQ(m[12], 4);
  EXPECT_EQ(m[0], 1);
  EXPECT_NEAR(p[0], 0.2, 1e-6);
  EXPECT_EQ(vt::test::GlInt(GL_MATRIX_MODE), GL_MODELVIEW);
  EXPECT_EQ(vt::test::GlFloat(GL_LINE_WIDTH), 2);
  float c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_EQ(c[0], 1);
  EXPECT_EQ(c[1], 0);
}

TEST_F(TerrainLists, BuildThatFailsLowersTheFlagAndIsLogged) {
  // The file is cut short while the lists are being compiled (rows of 4000
  // bytes, so that the reader's buffer cannot hold what is left).
  const TileHeader h = Header(30, 2000, 47.1, 8.2);
  Choose("cut.de2", h, TileBytes(h, 2, [](int, int) { return 100; }));
  static std::string cutPath;
  cutPath = folder_.at("terrain/cut.de2");
  SetTerrainPumpForTesting([] { ASSERT_EQ(::truncate(cutPath.c_str(), 40), 0); });
  BuildTerrainLists();
  EXPECT_FALSE(TerrainTile);
  EXPECT_EQ(CountLog("terrain lists stopped part-way: .\\terrain\\cut.de2: "), 1);
  // Strips 1-9 stay; the next list was ended with nothing in it.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-10, 10, -1, 1, -10000, 10000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  EXPECT_EQ(Triangles(kTerrainStripList).size(), 9u * 1998 * 2);
  EXPECT_TRUE(Triangles(kTerrainStripList + 1).empty());
  EXPECT_EQ(vt::test::GlHarness::DrainErrors(), std::vector<GLenum>{});
  // Not tried again until another tile was built in between.
  EXPECT_EQ(TerrainLoaded, TerrainFile);
}

struct StaleCase {
  const char* name;
  TileHeader h;  // what the table says
};

TEST_F(TerrainLists, TrailerThatNoLongerFitsTheFileBuildsNothing) {
  const TileHeader real = Header(4, 3, 47.1, 8.2);
  TileHeader huge = real;
  huge.Rows = huge.Columns = INT32_MAX;
  TileHeader oneMore = real;
  oneMore.Rows = 5;
  for (const StaleCase& c : {StaleCase{"huge counts", huge}, StaleCase{"one row more", oneMore}}) {
    SCOPED_TRACE(c.name);
    vt_test::TempFolder here(true);
    TerrainLoaded.clear();
    here.write("terrain/s.de2", TileBytes(real, 2, [](int, int) { return 100; }));
    TerrainFile = TerrainFileAsListed = ".\\terrain\\s.de2";
    TerrainHeader = c.h;
    BuildTerrainLists();
    EXPECT_FALSE(TerrainTile);
    EXPECT_EQ(CountLog("terrain lists not built: .\\terrain\\s.de2: "), 1);
    TileView();
    EXPECT_TRUE(Triangles(kTerrainList).empty());
  }
}

TEST_F(TerrainLists, TileIsPlacedInTheViewFrame) {
  // List 8888 as one point at 0.01 degree east, 0.02 north and 100 m up.
  glNewList(kTerrainList, GL_COMPILE);
  glBegin(GL_POINTS);
  glVertex3d(0.01, 0.02, 100);
  glEnd();
  glEndList();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-5000, 5000, -5000, 5000, -20000, 20000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const auto draw = [] { return gl_->CaptureFeedback([] { DrawTerrain(); }); };

  TerrainFile = "";
  EXPECT_TRUE(draw().empty());

  TerrainFile = ".\\terrain\\x.de2";
  TerrainCentreLat = ViewLat = 47;
  TerrainCentreLon = ViewLon = 8;
  const double kLat = DistanceNM(47, 8, 48, 8);
  const double kLon = DistanceNM(47, 8.000001, 47.0000001, 9);
  auto p = draw();
  ASSERT_EQ(p.size(), 1u);
  // (x, y, z) lands at (-1852 kLon x, -z, -1852 kLat y): west of the origin
  // for a point east of it, north as far, and below for a point above.
  const auto winX = [](double m) { return 128 + m / 5000 * 128; };
  const auto depth = [](double m) { return 0.5 - m / 40000; };
  EXPECT_NEAR(p[0].v[0].x, winX(-1852 * kLon * 0.01), 1e-3);
  EXPECT_NEAR(p[0].v[0].y, winX(-100), 1e-3);
  EXPECT_NEAR(p[0].v[0].z, depth(-1852 * kLat * 0.02), 5e-5);
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_EQ(vt::test::GlModelviewDepth(), 1);

  // The tile centre 0.01 degree north and east of the origin moves it on.
  TerrainCentreLat = 47.01;
  TerrainCentreLon = 8.01;
  const double dy = DistanceNM(47, 8, 47.01, 8);
  const double dx = DistanceNM(47, 8, 47.0000001, 8.010001);
  p = draw();
  ASSERT_EQ(p.size(), 1u);
  EXPECT_NEAR(p[0].v[0].x, winX(-1852 * (kLon * 0.01 + dx)), 1e-3);
  EXPECT_NEAR(p[0].v[0].z, depth(-1852 * (kLat * 0.02 + dy)), 5e-5);
}

}  // namespace

namespace {

// A large tile is compiled in slices ending at strip list boundaries, with
// the event loop (and the main cycle: no flag up) between them and the view
// drawing no terrain; the lists it leaves are those of a build in one go,
// which is how the start-up (the loading screen) builds it.
TEST_F(TerrainLists, SlicesBetweenFramesGiveTheListsOfOneBuild) {
  const TileHeader h = Header(95, 6, 47.1, 8.2);
  const std::string bytes = TileBytes(h, 2, [](int r, int k) { return r * 10 + k; });
  // Every list boundary finds the slice's time gone; during the start-up
  // the tile is built in one go all the same.
  SetTerrainPumpForTesting([] { plat::AdvanceVirtualMs(50); });
  Choose("whole.de2", h, bytes);
  BuildTerrainLists();
  ASSERT_EQ(TerrainBuilding, nullptr);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-1, 1, -5, 5, -10000, 10000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const auto whole = Triangles(kTerrainList);
  ASSERT_EQ(whole.size(), 2u * 4 * 94);

  // After the start-up: slices.
  SetupDone = true;
  Choose("sliced.de2", h, bytes);
  BuildTerrainLists();
  int slices = 1;
  std::vector<bool> flagBetween;
  for (int pass = 0; TerrainBuilding && pass < 1000; ++pass) {
    flagBetween.push_back(TerrainTile);
    TileView();
    EXPECT_TRUE(gl_->CaptureFeedback([] { DrawTerrain(); }).empty());
    plat::AdvanceVirtualMs(5);
    if (plat::RunDueTimers() > 0) ++slices;
  }
  SetTerrainPumpForTesting(nullptr);
  EXPECT_EQ(slices, 10);  // strips 1-9, 10-19, ... 90-94
  EXPECT_EQ(flagBetween, std::vector<bool>(flagBetween.size(), false));
  EXPECT_EQ(TerrainLoaded, TerrainFile);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-1, 1, -5, 5, -10000, 10000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const auto sliced = Triangles(kTerrainList);
  ASSERT_EQ(sliced.size(), whole.size());
  for (size_t i = 0; i < whole.size(); ++i) {
    ASSERT_EQ(sliced[i].v.size(), whole[i].v.size());
    for (size_t j = 0; j < whole[i].v.size(); ++j) {
      EXPECT_EQ(sliced[i].v[j].x, whole[i].v[j].x);
      EXPECT_EQ(sliced[i].v[j].y, whole[i].v[j].y);
      EXPECT_EQ(sliced[i].v[j].z, whole[i].v[j].z);
    }
  }
}

}  // namespace
