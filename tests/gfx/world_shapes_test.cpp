#include "app/gfx/world_shapes.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/core/run_log.h"
#include "tests/navdata/navdata_test_util.h"
#include "tests/navdata/shape_writer.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using navtest::Ring;
using navtest::ShapeFile;
using navtest::Square;
using navtest::TestShape;
using vt::test::FeedbackItem;
using vt::test::GlHarness;
using vt_test::TempFolder;

bool Near(float a, float b, float tol = 0.02f) {
  return std::fabs(a - b) <= tol;
}
bool IsColour(const vt::test::Rgba& c, float r, float g, float b, float tol = 0.02f) {
  return Near(c.r, r, tol) && Near(c.g, g, tol) && Near(c.b, b, tol);
}

class WorldShapes : public vt::test::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    glDeleteLists(kWorldShapesList, 1);
    // The painter's land colour list, as it compiles it every frame.
    glNewList(kLandColourList, GL_COMPILE);
    glColor3f(0.5f, 0.5f, 0.5f);
    glEndList();
    glDisable(GL_POLYGON_SMOOTH);
    glShadeModel(GL_SMOOTH);
  }
  void TearDown() override { glDeleteLists(kWorldShapesList, 1); }

  // Degrees onto the window: longitude x0..x0+w across, latitude y0..y0+h up.
  void View(double x0, double y0, double w, double h) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(x0, x0 + w, y0, y0 + h, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    view_ = {x0, y0, w, h};
  }
  // Window coordinates back to degrees.
  double Lon(float wx) const { return view_[0] + wx / kWidth * view_[2]; }
  double Lat(float wy) const { return view_[1] + wy / kHeight * view_[3]; }

  std::vector<FeedbackItem> Drawn() {
    return gl().CaptureFeedback([] { glCallList(kWorldShapesList); });
  }
  // The primitives of one colour.
  static std::vector<FeedbackItem> OfColour(const std::vector<FeedbackItem>& items,
                                            FeedbackItem::Kind kind, float r, float g, float b) {
    std::vector<FeedbackItem> out;
    for (const auto& it : items)
      if (it.kind == kind && !it.v.empty() && IsColour(it.v[0].color, r, g, b)) out.push_back(it);
    return out;
  }
  double MinLon(const std::vector<FeedbackItem>& items) const {
    double m = 1e9;
    for (const auto& it : items)
      for (const auto& v : it.v) m = std::min(m, Lon(v.x));
    return m;
  }
  std::string Log() const { return dir_.read(RunLogFileName()); }

  TempFolder dir_{/*enter=*/true};
  std::array<double, 4> view_{};
};

TEST_F(WorldShapes, SeaLandAndOtherFilesInTheirColours) {
  dir_.write("data/world1.wshp", ShapeFile({TestShape{5, {Square(10, 10, 20)}}}));
  dir_.write("data/WORLD1.wshp", ShapeFile({TestShape{5, {Square(-40, 10, 20)}}}));  // not world1
  LoadWorldShapesFrom(dir_.at("data"));
  ASSERT_TRUE(GlHarness::IsList(kWorldShapesList));
  EXPECT_EQ(vt::test::GlInt(GL_LIST_INDEX), 0);
  EXPECT_TRUE(GlHarness::DrainErrors().empty());

  View(-181, -101, 362, 202);
  auto items = Drawn();
  // The sea reaches +-100 and +-180: dark blue at its edges.
  auto dark = [&](const FeedbackItem& it) {
    return std::count_if(it.v.begin(), it.v.end(),
                         [](auto& v) { return IsColour(v.color, 0, 0, 0.3f); });
  };
  double seaTop = -1e9, seaBottom = 1e9, seaLeft = 1e9, seaRight = -1e9;
  for (const auto& it : items)
    if (it.kind == FeedbackItem::kPolygon && dark(it))
      for (const auto& v : it.v) {
        seaTop = std::max(seaTop, Lat(v.y)), seaBottom = std::min(seaBottom, Lat(v.y));
        seaLeft = std::min(seaLeft, Lon(v.x)), seaRight = std::max(seaRight, Lon(v.x));
      }
  EXPECT_NEAR(seaTop, 100, 0.01);
  EXPECT_NEAR(seaBottom, -100, 0.01);
  EXPECT_NEAR(seaLeft, -180, 0.01);
  EXPECT_NEAR(seaRight, 180, 0.01);

  // world1: land grey with a grey 0.7 outline; the other file blue, no outline.
  EXPECT_FALSE(OfColour(items, FeedbackItem::kPolygon, 0.5f, 0.5f, 0.5f).empty());
  EXPECT_EQ(OfColour(items, FeedbackItem::kLine, 0.7f, 0.7f, 0.7f).size(), 4u);
  auto blue = OfColour(items, FeedbackItem::kPolygon, 0, 0.1f, 1);
  ASSERT_FALSE(blue.empty());
  EXPECT_NEAR(MinLon(blue), -40, 0.01);
  EXPECT_EQ(OfColour(items, FeedbackItem::kLine, 0, 0.1f, 1).size(), 0u);

  gl().Clear();
  glCallList(kWorldShapesList);
  auto px = [&](double lon, double lat) {
    return gl().ReadPixel(int((lon - view_[0]) / view_[2] * kWidth),
                          int((lat - view_[1]) / view_[3] * kHeight));
  };
  EXPECT_TRUE(IsColour(px(20, 20), 0.5f, 0.5f, 0.5f, 0.03f));
  EXPECT_TRUE(IsColour(px(-30, 20), 0, 0.1f, 1, 0.03f));
  EXPECT_TRUE(IsColour(px(100, 0.5), 0.3f, 0.3f, 1, 0.03f));  // light blue at the equator
}

TEST_F(WorldShapes, WestwardOffsetsByFileAndShape) {
  // Polygons of world1 and multipoints keep their place; world2 polygons
  // 0.3 west; world3 0.6 for a part another follows, 1.0 for the last;
  // polylines of any file 0.35.
  dir_.write("data/world1.wshp",
             ShapeFile({TestShape{5, {Square(1, 1, 2)}}, TestShape{3, {{{1, 10}, {3, 10}}}},
                        TestShape{8, {{{1, 14}}}}}));
  dir_.write("data/world2.wshp", ShapeFile({TestShape{5, {Square(5, 1, 2)}}}));
  dir_.write("data/world3.wshp", ShapeFile({TestShape{5, {Square(9, 1, 2)}},
                                            TestShape{5, {Square(13, 1, 2), Square(17, 1, 2)}}}));
  dir_.write("data/world4.wshp", ShapeFile({TestShape{3, {{{5, 10}, {7, 10}}}}}));
  LoadWorldShapesFrom(dir_.at("data"));
  View(0, 0, 25.6, 25.6);  // 10 pixels to the degree
  auto items = Drawn();

  auto polygonsIn = [&](double lon0, double lon1, float r, float g, float b) {
    std::vector<FeedbackItem> out;
    for (const auto& it : OfColour(items, FeedbackItem::kPolygon, r, g, b)) {
      double x = Lon(it.v[0].x), y = Lat(it.v[0].y);
      if (x >= lon0 && x < lon1 && y < 5) out.push_back(it);
    }
    return out;
  };
  EXPECT_NEAR(MinLon(polygonsIn(0, 4, 0.5f, 0.5f, 0.5f)), 1.0, 1e-3);  // world1
  EXPECT_NEAR(MinLon(polygonsIn(4, 8, 0, 0.1f, 1)), 4.7, 1e-3);        // world2
  EXPECT_NEAR(MinLon(polygonsIn(7, 12, 0, 0.1f, 1)), 8.0, 1e-3);       // world3, one part
  EXPECT_NEAR(MinLon(polygonsIn(12, 16, 0, 0.1f, 1)), 12.4, 1e-3);     // first of two parts
  EXPECT_NEAR(MinLon(polygonsIn(16, 20, 0, 0.1f, 1)), 16.0, 1e-3);     // last part

  // The world1 polyline comes after a polygon: drawn in the outline grey.
  auto lines = gl().CaptureFeedback([] { glCallList(kWorldShapesList); });
  std::vector<double> lineStarts;
  for (const auto& it : lines)
    if (it.kind == FeedbackItem::kLine && Near(Lat(it.v[0].y), 10, 0.01f))
      lineStarts.push_back(Lon(it.v[0].x));
  std::sort(lineStarts.begin(), lineStarts.end());
  ASSERT_EQ(lineStarts.size(), 2u);
  EXPECT_NEAR(lineStarts[0], 0.65, 1e-3);
  EXPECT_NEAR(lineStarts[1], 4.65, 1e-3);

  // The multipoint, where it was in the file (by its pixel: Mesa's feedback
  // drops points that follow a line in the same display list).
  gl().Clear();
  glCallList(kWorldShapesList);
  EXPECT_TRUE(IsColour(gl().ReadPixel(10, 140), 0.7f, 0.7f, 0.7f, 0.03f));
  EXPECT_FALSE(IsColour(gl().ReadPixel(7, 140), 0.7f, 0.7f, 0.7f, 0.03f));
}

TEST_F(WorldShapes, PartsAreDrawnEachOnTheirOwn) {
  // A three-part polyline: three strips, no segment from one part to the
  // next. A land polygon with a hole: both rings filled and outlined.
  Ring a = {{1, 1}, {2, 1}, {3, 1}}, b = {{1, 3}, {2, 3}, {3, 3}, {4, 3}}, c = {{1, 5}, {2, 5}};
  dir_.write("data/world5.wshp", ShapeFile({TestShape{3, {a, b, c}}}));
  dir_.write("data/world1.wshp",
             ShapeFile({TestShape{5, {Square(10, 10, 10), Square(13, 13, 4)}}}));
  LoadWorldShapesFrom(dir_.at("data"));
  View(0, 0, 25.6, 25.6);
  auto items = Drawn();

  auto blueLines = OfColour(items, FeedbackItem::kLine, 0, 0.1f, 1);
  ASSERT_EQ(blueLines.size(), 2u + 3 + 1);
  for (const auto& seg : blueLines) EXPECT_NEAR(Lat(seg.v[0].y), Lat(seg.v[1].y), 1e-3);

  EXPECT_EQ(OfColour(items, FeedbackItem::kLine, 0.7f, 0.7f, 0.7f).size(), 4u + 4);
  gl().Clear();
  glCallList(kWorldShapesList);
  auto hole = gl().ReadPixel(int(15.0 * 10), int(15.0 * 10));
  EXPECT_TRUE(IsColour(hole, 0.5f, 0.5f, 0.5f, 0.03f));  // the hole is filled too
}

TEST_F(WorldShapes, BuiltOnceWhateverChangesAfterwards) {
  // No shape file: nothing built, and the next call looks again.
  LoadWorldShapesFrom(dir_.at("data"));
  EXPECT_FALSE(GlHarness::IsList(kWorldShapesList));
  // Shape files, none of them world files: the sea alone.
  dir_.write("data/other.wshp", ShapeFile({TestShape{5, {Square(1, 1, 2)}}}));
  LoadWorldShapesFrom(dir_.at("data"));
  ASSERT_TRUE(GlHarness::IsList(kWorldShapesList));
  View(-181, -101, 362, 202);
  auto seaOnly = Drawn();
  EXPECT_TRUE(OfColour(seaOnly, FeedbackItem::kPolygon, 0, 0.1f, 1).empty());
  // A world file added later is not seen until the next start.
  dir_.write("data/world1.wshp", ShapeFile({TestShape{5, {Square(1, 1, 2)}}}));
  LoadWorldShapesFrom(dir_.at("data"));
  EXPECT_EQ(Drawn().size(), seaOnly.size());
}

TEST_F(WorldShapes, SmoothingIsRestoredAndAPartOfAnySizeIsFilled) {
  // A round island of 20,000 points.
  Ring island;
  for (int i = 0; i <= 20000; ++i) {
    double t = -2 * M_PI * i / 20000;
    island.emplace_back(10 + 5 * std::cos(t), 10 + 5 * std::sin(t));
  }
  dir_.write("data/world1.wshp", ShapeFile({TestShape{5, {island}}}));
  glEnable(GL_POLYGON_SMOOTH);
  LoadWorldShapesFrom(dir_.at("data"));
  EXPECT_TRUE(glIsEnabled(GL_POLYGON_SMOOTH));
  glDisable(GL_POLYGON_SMOOTH);
  View(0, 0, 25.6, 25.6);
  gl().Clear();
  glCallList(kWorldShapesList);
  EXPECT_TRUE(IsColour(gl().ReadPixel(100, 100), 0.5f, 0.5f, 0.5f, 0.03f));
  EXPECT_TRUE(Log().find("world shapes") == std::string::npos) << Log();
}

// A damaged file ends the build where it is: the list is ended (the rest of
// the frame never lands in it), the run log says why, the build is not
// tried again on every frame.
TEST_F(WorldShapes, ADamagedFileEndsTheBuildCleanly) {
  dir_.write("data/world1.wshp", ShapeFile({TestShape{5, {Square(1, 1, 2)}}}));
  std::string bad =
      ShapeFile({TestShape{3, {{{1, 10}, {3, 10}}}}, TestShape{3, {{{5, 10}, {7, 10}}}}});
  navtest::PutBE32(bad, 100 + 8 + 80 + 4, 0x7FFFFFFF);  // second record's content length
  dir_.write("data/world2.wshp", bad);
  LoadWorldShapesFrom(dir_.at("data"));
  ASSERT_TRUE(GlHarness::IsList(kWorldShapesList));
  EXPECT_EQ(vt::test::GlInt(GL_LIST_INDEX), 0);
  EXPECT_TRUE(GlHarness::DrainErrors().empty());
  const std::string log = Log();
  EXPECT_NE(log.find("world shapes: world2.wshp damaged at byte 188"), std::string::npos) << log;

  View(0, 0, 25.6, 25.6);
  auto items = Drawn();
  EXPECT_FALSE(OfColour(items, FeedbackItem::kPolygon, 0.5f, 0.5f, 0.5f).empty());  // world1 kept
  EXPECT_EQ(OfColour(items, FeedbackItem::kLine, 0.7f, 0.7f, 0.7f).size(), 4u);
  EXPECT_EQ(OfColour(items, FeedbackItem::kLine, 0, 0.1f, 1).size(),
            1u);  // the line before the damage

  LoadWorldShapesFrom(dir_.at("data"));
  EXPECT_EQ(Log(), log);  // not retried
}

// The shipped files: land where land is, sea where sea is, and every
// coastline segment in the list. (Mesa's feedback mode crashes on the list
// of the tessellated land areas, though it draws it well, so the segments
// are counted on the coastline file alone; the land file's rings and
// points are compared with shapelib's in shape_file_test.)
TEST_F(WorldShapes, ShippedCoastlinesLoadWhole) {
  LoadWorldShapesFrom(navtest::ShippedDataDir());
  ASSERT_TRUE(GlHarness::IsList(kWorldShapesList));
  EXPECT_TRUE(GlHarness::DrainErrors().empty());
  EXPECT_EQ(Log().find("world shapes"), std::string::npos) << Log();
  View(-181, -101, 362, 202);
  gl().Clear();
  glCallList(kWorldShapesList);
  EXPECT_TRUE(GlHarness::DrainErrors().empty());
  auto px = [&](double lon, double lat) {
    return gl().ReadPixel(int((lon - view_[0]) / view_[2] * kWidth),
                          int((lat - view_[1]) / view_[3] * kHeight));
  };
  EXPECT_TRUE(IsColour(px(22, 0), 0.5f, 0.5f, 0.5f, 0.03f));        // Congo basin
  EXPECT_TRUE(IsColour(px(-100, 40), 0.5f, 0.5f, 0.5f, 0.03f));     // North America
  EXPECT_TRUE(IsColour(px(-30, 0.5), 0.3f, 0.3f, 1, 0.05f));        // mid-Atlantic
  EXPECT_TRUE(IsColour(px(170, -30), 0.21f, 0.21f, 0.79f, 0.03f));  // Tasman Sea, darker south

  // 50m coastline: 60,416 points in 1,429 lines, drawn back in place.
  glDeleteLists(kWorldShapesList, 1);
  dir_.write("coast/world2.wshp", navtest::ReadAll(navtest::ShippedDataDir() + "/world2.wshp"));
  LoadWorldShapesFrom(dir_.at("coast"));
  auto lines = OfColour(Drawn(), FeedbackItem::kLine, 0, 0.1f, 1);
  EXPECT_EQ(lines.size(), 60416u - 1429);
  double west = 1e9, east = -1e9;
  for (const auto& l : lines)
    for (const auto& v : l.v) west = std::min(west, Lon(v.x)), east = std::max(east, Lon(v.x));
  EXPECT_NEAR(west, -180, 0.01);
  EXPECT_NEAR(east, 180, 0.01);
}

}  // namespace
