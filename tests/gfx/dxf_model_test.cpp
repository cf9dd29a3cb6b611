// The 3-D model as OpenGL draws it: list 3222 from DXF files (faces,
// polylines, damaged and missing files), loading once per name, and the
// model view showDXF.
#include "app/gfx/dxf_model.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/run_log.h"
#include "app/core/state_registry.h"
#include "app/gfx/dxf_state.h"
#include "tests/gfx/symbol_test_support.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using vt::test::FeedbackItem;
using vt::test::GlInt;

// Run-log messages without their time stamps.
std::vector<std::string> LogMessages(const vt_test::TempFolder& folder) {
  std::vector<std::string> out;
  const std::string all = folder.read(RunLogFileName());
  if (all == "<missing>") return out;
  for (size_t at = 0; at < all.size();) {
    size_t end = all.find("\r\n", at);
    if (end == std::string::npos) end = all.size();
    out.push_back(all.substr(at + 18, end - at - 18));
    at = end + 2;
  }
  return out;
}

// "code\r\nvalue\r\n" for each pair, as CAD programs write them.
std::string Dxf(const std::vector<std::pair<const char*, std::string>>& pairs) {
  std::string s;
  for (const auto& [code, value] : pairs) s += std::string(code) + "\r\n" + value + "\r\n";
  return s;
}

// A flat face at z 0; file units (ten per model unit).
std::string Face(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
  const auto n = [](int v) { return std::to_string(v); };
  return Dxf({{"  0", "3DFACE"},
              {"  8", "0"},
              {" 10", n(x1)},
              {" 20", n(y1)},
              {" 30", "0"},
              {" 11", n(x2)},
              {" 21", n(y2)},
              {" 31", "0"},
              {" 12", n(x3)},
              {" 22", n(y3)},
              {" 32", "0"},
              {" 13", n(x4)},
              {" 23", n(y4)},
              {" 33", "0"}});
}

std::string Loop(const std::vector<std::pair<int, int>>& points) {
  std::string s = Dxf(
      {{"  0", "POLYLINE"}, {" 66", "1"}, {" 10", "0"}, {" 20", "0"}, {" 30", "0"}, {" 70", "1"}});
  for (auto [x, y] : points)
    s += Dxf(
        {{"  0", "VERTEX"}, {" 10", std::to_string(x)}, {" 20", std::to_string(y)}, {" 30", "0"}});
  return s + Dxf({{"  0", "SEQEND"}});
}

class DxfModel : public vt::test::GlTest {
 protected:
  vt_test::TempFolder folder_{true};
  vt::test::SharedStateGuard restore_;

  void SetUp() override {
    GlTest::SetUp();
    glDeleteLists(kDxfList, 1);
    DxfLoadedName.clear();
    DxfAngleY = DxfAngleZ = 0;
  }
  void TearDown() override {
    glDeleteLists(kDxfList, 1);
    DxfLoadedName.clear();
    DxfAngleY = DxfAngleZ = 0;
    DxfView = 0;
    AcftPitch = AcftBank = 0;
    glMatrixMode(GL_MODELVIEW);
  }

  // The list drawn one model unit to a pixel around (100, 100).
  std::vector<FeedbackItem> DrawList() {
    return gl().CaptureFeedback([] {
      glPushMatrix();
      glTranslatef(100, 100, 0);
      glCallList(kDxfList);
      glPopMatrix();
    });
  }

  static void ExpectListClosed() {
    EXPECT_EQ(GlInt(GL_LIST_INDEX), 0);
    EXPECT_TRUE(vt::test::GlHarness::DrainErrors().empty());
  }
};

// Window position of the model point (x, y) as DrawList places it.
void ExpectAt(const vt::test::FeedbackVertex& v, float x, float y) {
  EXPECT_NEAR(v.x, 100 + x, 1e-3);
  EXPECT_NEAR(v.y, 100 + y, 1e-3);
}

TEST_F(DxfModel, FacesBecomeTwoGreenTrianglesWithCoordinateNormals) {
  folder_.write("zqinst.DXF", Dxf({{"  0", "SECTION"}, {"  2", "ENTITIES"}}) +
                                  Face(0, 0, 200, 0, 200, 100, 0, 100) +
                                  Face(-100, -100, -300, -100, -300, -400, -100, -300) +
                                  Dxf({{"  0", "ENDSEC"}, {"  0", "EOF"}}));
  LoadDxf("zqinst.DXF");
  ASSERT_TRUE(glIsList(kDxfList));
  ExpectListClosed();
  EXPECT_TRUE(LogMessages(folder_).empty());

  const auto polys = vt::test::PolygonsOf(DrawList());
  ASSERT_EQ(polys.size(), 4u);
  // Corners 1, 2, 4 then 2, 3, 4 of each face, scaled by 0.1.
  const float want[4][3][2] = {
      {{0, 0}, {20, 0}, {0, 10}},
      {{20, 0}, {20, 10}, {0, 10}},
      {{-10, -10}, {-30, -10}, {-10, -30}},
      {{-30, -10}, {-30, -40}, {-10, -30}},
  };
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(polys[i].v.size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
      ExpectAt(polys[i].v[k], want[i][k][0], want[i][k][1]);
      EXPECT_EQ(polys[i].v[k].color.g, 1);
      EXPECT_EQ(polys[i].v[k].color.r, 0);
    }
  }
  // Each vertex carries its own coordinates as its normal: the last one
  // leaves (-10, -30, 0) behind.
  glCallList(kDxfList);
  GLfloat normal[3];
  glGetFloatv(GL_CURRENT_NORMAL, normal);
  EXPECT_FLOAT_EQ(normal[0], -10);
  EXPECT_FLOAT_EQ(normal[1], -30);
  EXPECT_FLOAT_EQ(normal[2], 0);
}

TEST_F(DxfModel, PolylinesAreClosedLoopsOfTheirOwn) {
  // Mesa's feedback mode cannot replay a list holding several line loops
  // after triangles, so this one is checked by pixels: two model units to
  // a pixel around (100, 100).
  folder_.write("zqinst.DXF", Loop({{300, 0}, {600, 0}, {600, 300}}) +
                                  Face(0, 0, 100, 0, 100, 100, 0, 100) +
                                  Loop({{-100, 0}, {-100, -100}}));
  LoadDxf("zqinst.DXF");
  ExpectListClosed();
  gl().Clear();
  glTranslatef(100, 100, 0);
  glScalef(2, 2, 2);
  glCallList(kDxfList);
  const auto ink = [this](int x, int y) { return gl().InkCount(x - 1, y - 1, x + 2, y + 2) > 0; };
  EXPECT_TRUE(ink(110, 110));   // the face
  EXPECT_TRUE(ink(190, 100));   // first loop: along x
  EXPECT_TRUE(ink(220, 130));   // up
  EXPECT_TRUE(ink(190, 130));   // and closed back to its start
  EXPECT_FALSE(ink(205, 115));  // lines, not a filled triangle
  EXPECT_FALSE(ink(140, 100));  // not from the polyline's own point (0, 0)
  EXPECT_TRUE(ink(80, 90));     // the second loop
  EXPECT_FALSE(ink(90, 95));    // not joined to the first
  float green = 0;              // the list's own colour
  for (int y = 98; y <= 102; ++y) {
    const vt::test::Rgba c = gl().ReadPixel(190, y);
    EXPECT_EQ(c.r, 0);
    green = std::max(green, c.g);
  }
  EXPECT_EQ(green, 1);
}

TEST_F(DxfModel, DamagedFileClosesTheListKeepsWhatWasReadAndLogsOnce) {
  folder_.write("zqinst.DXF", Face(0, 0, 100, 0, 100, 100, 0, 100) + Loop({{0, 0}, {50, 50}}) +
                                  "  0\r\n3DFACE\r\n 10");
  LoadDxf("zqinst.DXF");
  ExpectListClosed();
  EXPECT_EQ(LogMessages(folder_),
            (std::vector<std::string>{"zqinst.DXF: ends between a group code and its value at "
                                      "line 61; drawn as read up to there"}));
  EXPECT_EQ(vt::test::PolygonsOf(DrawList()).size(), 2u);
  // Drawing goes to the frame again, not into the list.
  const auto after = gl().CaptureFeedback([] {
    glBegin(GL_LINES);
    glVertex2f(1, 1);
    glVertex2f(5, 5);
    glEnd();
  });
  EXPECT_EQ(vt::test::SegmentsOf(after).size(), 1u);
  LoadDxf("zqinst.DXF");
  EXPECT_EQ(LogMessages(folder_).size(), 1u);
}

TEST_F(DxfModel, OneReadPerNameAndAMissingFileIsLoggedOnceAndRemembered) {
  // Missing: no list, one line; the name is remembered, so the file
  // appearing later under it changes nothing.
  LoadDxf("zqinst.DXF");
  EXPECT_FALSE(glIsList(kDxfList));
  EXPECT_EQ(DxfLoadedName, "zqinst.DXF");
  folder_.write("zqinst.DXF", Face(0, 0, 100, 0, 100, 100, 0, 100));
  LoadDxf("zqinst.DXF");
  EXPECT_FALSE(glIsList(kDxfList));
  EXPECT_EQ(LogMessages(folder_),
            (std::vector<std::string>{"zqinst.DXF not found or empty: no 3-D model"}));

  // Another name reads its file; the same name again reads nothing.
  folder_.write("model.dxf", Face(0, 0, 100, 0, 100, 100, 0, 100));
  LoadDxf("model.dxf");
  EXPECT_EQ(vt::test::PolygonsOf(DrawList()).size(), 2u);
  folder_.write("model.dxf", Face(0, 0, 100, 0, 100, 100, 0, 100) + Face(0, 0, 1, 0, 1, 1, 0, 1));
  LoadDxf("model.dxf");
  EXPECT_EQ(vt::test::PolygonsOf(DrawList()).size(), 2u);

  // An empty file counts as missing and leaves the list as it was.
  folder_.write("empty.dxf", "");
  LoadDxf("empty.dxf");
  EXPECT_EQ(vt::test::PolygonsOf(DrawList()).size(), 2u);
  EXPECT_EQ(LogMessages(folder_).back(), "empty.dxf not found or empty: no 3-D model");
  ExpectListClosed();
}

TEST_F(DxfModel, ModelViewFollowsTheAttitudeATenthPerCall) {
  AcftPitch = 0;
  AcftBank = 0;
  const double wantY[] = {-9, -17.1, -24.39};
  for (double y : wantY) {
    showDXF();
    EXPECT_NEAR(DxfAngleY, y, 1e-9);
    EXPECT_NEAR(DxfAngleZ, y, 1e-9);
  }
  DxfAngleY = DxfAngleZ = 0;
  AcftBank = 30;
  AcftPitch = 10;
  showDXF();
  EXPECT_NEAR(DxfAngleY, -6, 1e-9);   // (30 - 90) / 10
  EXPECT_NEAR(DxfAngleZ, -10, 1e-9);  // (-90 - 10) / 10
  gl().SetPixelOrtho();
}

TEST_F(DxfModel, ModelViewDrawsTheModelSideOnAndPutsTheStateBack) {
  // A face whose first corner is the model point (0, -10, 0): the nose.
  folder_.write("zqinst.DXF", Face(0, -100, 10, -100, 10, -90, 0, -90));
  LoadDxf("zqinst.DXF");
  // Level flight, the turn already settled: -90 and -90 stay.
  DxfAngleY = DxfAngleZ = -90;
  const int depth = vt::test::GlModelviewDepth();
  const auto items = gl().CaptureFeedback(showDXF);
  EXPECT_EQ(DxfAngleY, -90);
  EXPECT_EQ(DxfAngleZ, -90);
  // Scaled by 0.8 and raised by 4, turned side-on (model -y to the right,
  // up to the top), 60 units ahead of a frustum 1 wide at 1.
  const auto segs = vt::test::SegmentsOf(items);  // drawn as lines
  ASSERT_FALSE(segs.empty());
  const auto near = [&segs](float x, float y) {
    for (const auto& s : segs)
      if ((std::fabs(s.x1 - x) < 1e-2 && std::fabs(s.y1 - y) < 1e-2) ||
          (std::fabs(s.x2 - x) < 1e-2 && std::fabs(s.y2 - y) < 1e-2))
        return true;
    return false;
  };
  EXPECT_TRUE(near(128 + 128 * 8 / 60.f, 128 + 128 * 4 / 60.f));     // the nose corner
  EXPECT_TRUE(near(128 + 128 * 7.2f / 60.f, 128 + 128 * 4 / 60.f));  // (0, -9, 0)
  EXPECT_TRUE(near(128 + 128 * 8 / 60.8f, 128 + 128 * 4 / 60.8f));   // (1, -10, 0): deeper
  EXPECT_GT(segs[0].color.g, segs[0].color.r);                       // lit green

  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_COLOR_MATERIAL));
  GLint mode[2];
  glGetIntegerv(GL_POLYGON_MODE, mode);
  EXPECT_EQ(mode[0], GL_FILL);
  EXPECT_EQ(MatrixDepth, 0);
  EXPECT_EQ(vt::test::GlModelviewDepth(), depth);
  EXPECT_TRUE(vt::test::GlHarness::DrainErrors().empty());
  gl().SetPixelOrtho();
}

// The side the model is seen from (the ATTITUDE page's items): the nose
// corner, 8 right and 4 up of the model's centre side-on, turned with it.
TEST_F(DxfModel, ModelViewShowsTheChosenSide) {
  folder_.write("zqinst.DXF", Face(0, -100, 10, -100, 10, -90, 0, -90));
  LoadDxf("zqinst.DXF");
  const struct Row {
    const char* name;
    int16_t view;
    float x, y;  // window position of the nose corner
  } rows[] = {
      {"side", 0, 128 + 128 * 8 / 60.f, 128 + 128 * 4 / 60.f},
      {"front: the nose points away", 1, 128, 128 + 128 * 4 / 68.f},
      {"rear: the nose points here", 2, 128, 128 + 128 * 4 / 52.f},
      {"top", 3, 128 + 128 * 8 / 56.f, 128},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    DxfAngleY = DxfAngleZ = -90;
    DxfView = r.view;
    const auto segs = vt::test::SegmentsOf(gl().CaptureFeedback(showDXF));
    bool found = false;
    for (const auto& s : segs) {
      found = found || (std::fabs(s.x1 - r.x) < 1e-2 && std::fabs(s.y1 - r.y) < 1e-2) ||
              (std::fabs(s.x2 - r.x) < 1e-2 && std::fabs(s.y2 - r.y) < 1e-2);
    }
    EXPECT_TRUE(found);
  }
  gl().SetPixelOrtho();
}

TEST_F(DxfModel, ShippedModelLoadsWithoutAWord) {
  std::string text;
  FILE* f = std::fopen(VT_SOURCE_DIR "/data/zqinst.DXF", "rb");
  ASSERT_TRUE(f);
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  folder_.write("zqinst.DXF", text);
  LoadDxf("zqinst.DXF");
  ExpectListClosed();
  EXPECT_TRUE(LogMessages(folder_).empty());
  // Drawn by the model view it lies well inside the surface.
  gl().Clear();
  AcftPitch = AcftBank = 0;
  DxfAngleY = DxfAngleZ = -90;
  showDXF();
  std::vector<GLubyte> px(kWidth * kHeight * 4);
  glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  int x0 = kWidth, x1 = -1, y0 = kHeight, y1 = -1;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (px[(y * kWidth + x) * 4 + 1] > 10) {
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
  // Side-on, nose to the right: about 40 m long and 10 m high at 60 units,
  // scaled 0.8, in a view 120 units wide.
  EXPECT_NEAR(x1 - x0, 256 * 41 * 0.8 / 120, 8);
  EXPECT_NEAR(y1 - y0, 256 * 10.4 * 0.8 / 120, 8);
  EXPECT_GT(x0, 20);
  EXPECT_LT(x1, kWidth - 20);
  gl().SetPixelOrtho();
}

}  // namespace
