// The world outline file <base>.wrl as tools/wrl_build makes it from a
// shapefile, read back by the world layer's own loader and drawn into the
// outline list; and the outline files the build ships.
#include <GL/gl.h>

#include <string>
#include <vector>

#include "app/gfx/list_numbers.h"
#include "app/map/world_layer.h"
#include "tests/map/map_test_support.h"
#include "tests/navdata/navdata_test_util.h"
#include "tests/navdata/shape_writer.h"
#include "tests/support/gl_harness.h"
#include "app/core/map_frame_state.h"

namespace {

using navtest::TestShape;

bool SameRecords(const std::vector<WorldPoint>& a, const std::vector<WorldPoint>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].code != b[i].code || a[i].lat != b[i].lat || a[i].lon != b[i].lon) return false;
  return true;
}

std::string Describe(const std::vector<WorldPoint>& v) {
  std::string s;
  for (const WorldPoint& p : v)
    s += "{" + std::to_string(p.code) + "," + std::to_string(p.lat) + "," + std::to_string(p.lon) +
         "} ";
  return s;
}

class WorldOutlineFile : public maptest::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    maptest::SetNavaids({maptest::Navaid("VOR", "ZUE", 47.5, 8.5, 110.05f, 200)});
  }
  // Runs the converter in the working folder; its output, ok its success.
  std::string Convert(const std::string& args, bool* ok) {
    return navtest::RunCommand(std::string(VT_BIN_DIR) + "/wrl_build " + args + " 2>&1", ok);
  }
  // The outline list's segments, the whole world in the 256-pixel window.
  std::vector<vt::test::FeedbackItem> OutlineLines() {
    return vt::test::LinesOf(gl().CaptureFeedback([] {
      glTranslatef(128, 128, 0);
      glScalef(128.f / 10800, 128.f / 5400, 1);
      glCallList(kWorldOutlineList);
    }));
  }
};

// Lines and rings in degrees (x = longitude).
std::string Shapes() {
  TestShape coast{3,
                  {// 8.504 E 47.503 N rounds onto the point before it
                   {{8.5, 47.5}, {8.504, 47.503}, {9.0, 48.0}, {-0.125, -33.875}},
                   {{1, 1}}}};  // a part of one point
  TestShape nothing{0, {}};
  TestShape points{8, {{{20, 20}, {21, 21}}}};
  TestShape island{5, {{{10, 10}, {11, 10}, {11, 11}, {10, 10}}}};
  return navtest::ShapeFile({coast, nothing, points, island}, 3);
}

struct ClassCase {
  const char* name;
  const char* args;
  int16_t first, second;  // the two start codes
  bool blue;
};

TEST_F(WorldOutlineFile, ConverterOutputLoadsAsTheOutline) {
  folder_.write("coast.shp", Shapes());
  const std::vector<ClassCase> cases = {
      {"coastline class by default", "", 1001, 1002, false},
      {"a class of its own", "--class 6", 6001, 6002, true},
  };
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(c.name);
    bool ok = false;
    const std::string out =
        Convert(std::string("--in coast.shp --out Veltrane.wrl ") + c.args, &ok);
    ASSERT_TRUE(ok) << out;
    WorldPoints.assign(1, WorldPoint{});
    WorldCount = 0;
    crtWorld(1);
    // Minutes, halves away from zero: -0.125 degrees is -7.5 minutes.
    const std::vector<WorldPoint> want = {
        {0, 0, 0},     {c.first, 2850, 510}, {1, 2880, 540}, {1, -2033, -8}, {c.second, 600, 600},
        {1, 600, 660}, {1, 660, 660},        {1, 600, 600},  {0, 0, 0},
    };
    EXPECT_EQ(WorldCount, static_cast<double>(want.size()));
    std::vector<WorldPoint> got(WorldPoints.begin(),
                                WorldPoints.begin() + std::min(WorldPoints.size(), want.size()));
    EXPECT_TRUE(SameRecords(got, want)) << Describe(got);
    EXPECT_EQ(maptest::CountLog("world outline"), 0);
    // Two polylines of 3 and 4 points: 2 + 3 segments, none joining them.
    const auto lines = OutlineLines();
    EXPECT_EQ(lines.size(), 5u);
    for (const auto& l : lines) EXPECT_EQ(l.v[0].color.b == 1, c.blue);
  }
}

struct BadCase {
  const char* name;
  std::string shp;  // written as in.shp unless empty
  const char* says;
};

TEST_F(WorldOutlineFile, BadInputWritesNothing) {
  TestShape far{3, {{{170, 10}, {200, 10}}}};
  const std::string good = Shapes();
  const std::vector<BadCase> cases = {
      {"a shape cut short", good.substr(0, good.size() - 20), "damaged at byte"},
      {"a point outside the world", navtest::ShapeFile({far}, 3), "outside the world"},
      {"no input file", "", "cannot read"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    folder_.write("out.wrl", "old");
    std::remove(folder_.at("in.shp").c_str());
    if (!c.shp.empty()) folder_.write("in.shp", c.shp);
    bool ok = true;
    const std::string out = Convert("--in in.shp --out out.wrl", &ok);
    EXPECT_FALSE(ok);
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
    EXPECT_EQ(folder_.read("out.wrl"), "old");
  }
}

TEST_F(WorldOutlineFile, ShippedOutlineLoadsWhole) {
  const std::string dir = std::string(VT_BIN_DIR) + "/../data/work/";
  const std::string bytes = navtest::ReadAll(dir + "Veltrane.wrl");
  ASSERT_FALSE(bytes.empty());
  ASSERT_EQ(bytes.size() % 6, 0u);
  EXPECT_EQ(navtest::ReadAll(dir + "zqInst.wrl"), bytes);  // the instructor edition's name
  folder_.write("Veltrane.wrl", bytes);
  crtWorld(1);
  const size_t n = bytes.size() / 6;
  ASSERT_EQ(WorldCount, static_cast<double>(n));
  ASSERT_EQ(WorldPoints.size(), n + 1);
  EXPECT_EQ(maptest::CountLog("world outline"), 0);
  // A separator first and last; every other record starts a coastline
  // polyline (class 1) or continues one, within the world.
  EXPECT_EQ(WorldPoints[0].code, 0);
  EXPECT_EQ(WorldPoints[n - 1].code, 0);
  size_t starts = 0;
  for (size_t i = 1; i + 1 < n; ++i) {
    const WorldPoint& p = WorldPoints[i];
    ASSERT_TRUE(p.code == 1 || p.code / 1000 == 1) << i;
    ASSERT_TRUE(std::abs(p.lat) <= 5400 && std::abs(p.lon) <= 10800) << i;
    if (p.code > 7) {
      ++starts;
      ASSERT_EQ(WorldPoints[i + 1].code, 1) << "a polyline of one point at " << i;
    }
  }
  EXPECT_GT(starts, 0u);
  EXPECT_FALSE(OutlineLines().empty());
}

}  // namespace
