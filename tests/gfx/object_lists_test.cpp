// The object file's display lists and the geographic placement they are
// compiled with: metres per degree at the origin's latitude, the origin
// taken from the first point off the equator, heights, labels once per run
// of placements, the model's parts and colours, and triangles that name
// missing slots.
#include "app/gfx/object_lists.h"

#include <GL/gl.h>

#include <functional>
#include <string>
#include <vector>

#include "app/core/settings_state.h"
#include "app/core/state_registry.h"
#include "app/gfx/geo_place.h"
#include "app/gfx/object_file.h"
#include "app/gfx/objects_state.h"
#include "tests/support/gl_fixture.h"

namespace {

using vt::test::FeedbackItem;
using vt::test::GlFloat;

class ObjectListsTest : public vt::test::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    ResetProcessState();
  }
  void TearDown() override { ResetProcessState(); }

  static int Compile(const std::string& file, const std::string& text) {
    ObjectFile = file;
    ClearObjects();
    ParseObjectText(text);
    CompileObjectAxes();
    return CompileObjectModel();
  }
};

TEST_F(ObjectListsTest, MetresPerDegreeAtTheOriginsLatitude) {
  double east = 0, north = 0;
  GeoMetres(10, 45, east, north);  // the first point becomes the origin
  EXPECT_EQ(ObjOriginLat, 45);
  EXPECT_EQ(ObjOriginLon, 10);
  EXPECT_EQ(east, 0);
  GeoMetres(10.01, 45, east, north);
  EXPECT_NEAR(east, 788.49, 0.005);
  GeoMetres(10, 45.01, east, north);
  EXPECT_NEAR(north, 1111.31, 0.005);
  EXPECT_NEAR(east, 0, 1e-9);
}

TEST_F(ObjectListsTest, AnOriginOnTheEquatorLastsOnlyUntilTheNextPoint) {
  double east = 0, north = 0;
  GeoMetres(5, 0, east, north);
  GeoMetres(6, 30, east, north);
  EXPECT_EQ(ObjOriginLat, 30);
  EXPECT_EQ(ObjOriginLon, 6);
  GeoMetres(7, 31, east, north);
  EXPECT_EQ(ObjOriginLat, 30);
  EXPECT_GT(east, 0);
}

TEST_F(ObjectListsTest, GeoVertexPlacesTheHeightInHundredsOfMetres) {
  ObjOriginLat = 45;
  ObjOriginLon = 0;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-1000, 1000, -1000, 1000, -1000, 1000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const auto items = gl().CaptureFeedback([] {
    glBegin(GL_POINTS);
    GeoVertex(0, 45, 2.5);
    glEnd();
  });
  ASSERT_EQ(items.size(), 1u);
  // Window depth of z = 250 in a -1000..1000 box: (1 - 250 / 1000) / 2.
  EXPECT_NEAR(items[0].v[0].z, 0.375, 1e-4);
}

TEST_F(ObjectListsTest, LabelsOncePerRunOfPlacementsAtTheSouthWestCorner) {
  TextTraceOn = true;
  Compile("town.txt",
          "OBJECT_DEF church\nOBJECT_DEF mast\n"
          "OBJECT 0 10.02 50.01 0\nOBJECT 0 10.01 50.02 0\nOBJECT 1 10.03 50 0\nOBJECT 0 10 50.03 0\n");
  std::vector<std::string> texts;
  for (const auto& e : TextTraceLog) {
    EXPECT_EQ(e.proc, "GeoText3D");
    texts.push_back(e.text);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"0 CHURCH", "1 MAST", "0 CHURCH"}));
  // The origin is the first label's corner: church's smallest x and y.
  EXPECT_EQ(ObjOriginLon, 10);
  EXPECT_EQ(ObjOriginLat, 50.01);
  EXPECT_EQ(TextTraceLog[0].x, 0);
  EXPECT_EQ(TextTraceLog[2].x, 0);
  EXPECT_GT(TextTraceLog[1].x, 0);
}

TEST_F(ObjectListsTest, BlankLabelsDrawNothingAndSmoothingLeavesGrey) {
  TextTraceOn = true;
  ObjOriginLat = 45;
  GeoText3D("   ", 0, 45);
  EXPECT_TRUE(TextTraceLog.empty());
  Settings.FontSmooth = 1;
  glColor3f(0, 0.8f, 1);
  GeoText3D("1 A", 0, 45);
  GLfloat c[4] = {};
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_FLOAT_EQ(c[0], 0.5f);
  EXPECT_FLOAT_EQ(c[1], 0.5f);
  EXPECT_FLOAT_EQ(GlFloat(GL_LINE_WIDTH), 0.3f);
  // A label longer than the text buffer is cut to it.
  TextTraceLog.clear();
  GeoText3D(std::string(1000, 'W'), 0, 45);
  ASSERT_EQ(TextTraceLog.size(), 1u);
  EXPECT_EQ(TextTraceLog[0].text.size(), 400u);
}

TEST_F(ObjectListsTest, TheModelsPartsInTheirColours) {
  const int skipped = Compile("m.obj",
                              "POLYGON_DEF p\nBEGIN_POLYGON 0\nPOLYGON_POINT 10 50 0 0\n"
                              "POLYGON_POINT 10.01 50 0 0\nPOLYGON_POINT 10.01 50.01 0 0\nEND_POLYGON\n"
                              "POINT_COUNTS 3 0 0 6\nVT 0 0 0\nVT 20 0 0\nVT 0 20 0\nVT 20 20 0\n"
                              "IDX10 0 1 2 1 3 2 0 0 0 0\nTRIS 0 7\nTRIS 12\n");
  EXPECT_EQ(skipped, 0);
  EXPECT_TRUE(gl().IsList(kObjectModelList));
  EXPECT_TRUE(gl().IsList(kObjectAxesList));
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glPointSize(1);
  const auto items = gl().CaptureFeedback([] {
    glTranslatef(100, 100, 0);
    glCallList(kObjectModelList);
  });
  glDisable(GL_BLEND);
  int points = 0, triangles = 0, yellow = 0;
  for (const FeedbackItem& f : items) {
    const auto& c = f.v[0].color;
    if (f.kind == FeedbackItem::kPoint) {
      ++points;
      EXPECT_EQ(c.r, 0);
      EXPECT_EQ(c.g, 1);
    }
    if (f.kind == FeedbackItem::kPolygon) {
      ++triangles;
      EXPECT_EQ(c.r, 1);
      EXPECT_NEAR(c.a, 0.2, 1e-3);
    }
    if (f.kind == FeedbackItem::kLine && c.r == 1 && c.g == 1 && c.b == 0) ++yellow;
  }
  EXPECT_EQ(points, 4);     // every vertex slot
  EXPECT_EQ(triangles, 2);  // a run of 7 gives two, a run of 1 none
  EXPECT_GT(yellow, 0);
}

TEST_F(ObjectListsTest, TrianglesNamingMissingSlotsAreSkipped) {
  const int skipped = Compile("m.obj",
                              "VT 0 0 0\nVT 1 0 0\nVT 0 1 0\n"
                              "IDX 0\nIDX 1\nIDX 2\nIDX 0\nIDX 1\nIDX 9\nIDX -4\nIDX 1\nIDX 2\n"
                              "TRIS 0 9\nTRIS 7 6\nTRIS -3 3\n");
  // Run 1: (0 1 2) drawn, (0 1 9) and (-4 1 2) name missing vertices;
  // run 2: (1 2 -) and (- - -) run past the indices; run 3 starts before them.
  EXPECT_EQ(skipped, 5);
}

// The model emitted a few items a piece (each piece goes into its own list
// when a large file is loaded) draws what it draws emitted whole: labels,
// outlines (never split), points and triangles (a missing vertex skipped
// in either), each colour once. Fed back directly, not through lists: Mesa's
// feedback drops what follows a line loop inside one list.
TEST_F(ObjectListsTest, APieceAtATimeDrawsWhatTheWholeModelDraws) {
  Compile("m.obj",
          "OBJECT_DEF a\nOBJECT_DEF b\nOBJECT 0 10 45 0\nOBJECT 0 10.001 45.001 0\nOBJECT 1 10.002 45 0\n"
          "OBJECT 0 10.003 45.002 0\nPOLYGON_DEF p\nPOLYGON_DEF q\n"
          "BEGIN_POLYGON 1\nPOLYGON_POINT 10 45 0 0\nPOLYGON_POINT 10.0005 45 0 0\nPOLYGON_POINT 10.0005 45.0005 0 0\n"
          "END_POLYGON\nBEGIN_POLYGON 0\nPOLYGON_POINT 10.001 45 0 0\nPOLYGON_POINT 10.0015 45.001 1 0\nEND_POLYGON\n"
          "POINT_COUNTS 6 0 0 12\nVT 0 0 0\nVT 20 0 0\nVT 0 20 0\nVT 20 20 0\nVT 30 5 0\nVT 5 30 0\n"
          "IDX10 0 1 2 1 3 2 4 5 99 0\nIDX 2\nIDX 3\nTRIS 0 12\nTRIS 3 3\n");
  struct Emitted {
    std::vector<FeedbackItem> items;
    std::vector<std::string> labels;
    int skipped = 0, pieces = 0;
  };
  const auto emit = [&](int64_t perPiece) {
    Emitted out;
    ObjOriginLat = ObjOriginLon = 0;  // each run places the origin anew
    TextTraceOn = true;
    TextTraceLog.clear();
    ObjectModelEmitter model;
    out.items = gl().CaptureFeedback([&] {
      glPushMatrix();
      glTranslatef(100, 100, 0);
      glScalef(0.2f, 0.2f, 1);
      while (!model.Done() && out.pieces < 100) {
        ++out.pieces;
        model.Emit([&](int64_t n) { return n < perPiece; });
      }
      glPopMatrix();
    });
    for (const auto& e : TextTraceLog) out.labels.push_back(e.text);
    out.skipped = model.Skipped();
    return out;
  };
  const Emitted whole = emit(INT64_MAX);
  ASSERT_EQ(whole.pieces, 1);
  ASSERT_EQ(whole.skipped, 1);
  ASSERT_EQ(whole.labels.size(), 3u);
  ASSERT_EQ(whole.items.size(), 16u);  // 5 outline segments, 7 points, 4 triangles

  for (const int64_t perPiece : {1, 2, 5}) {
    SCOPED_TRACE(perPiece);
    const Emitted sliced = emit(perPiece);
    EXPECT_GT(sliced.pieces, 2);
    EXPECT_EQ(sliced.skipped, whole.skipped);
    EXPECT_EQ(sliced.labels, whole.labels);
    ASSERT_EQ(sliced.items.size(), whole.items.size());
    for (size_t i = 0; i < whole.items.size(); ++i) {
      const FeedbackItem &s = sliced.items[i], &w = whole.items[i];
      EXPECT_EQ(s.kind, w.kind) << i;
      ASSERT_EQ(s.v.size(), w.v.size()) << i;
      for (size_t k = 0; k < w.v.size(); ++k) {
        EXPECT_FLOAT_EQ(s.v[k].x, w.v[k].x) << i;
        EXPECT_FLOAT_EQ(s.v[k].y, w.v[k].y) << i;
        EXPECT_FLOAT_EQ(s.v[k].color.g, w.v[k].color.g) << i;
        EXPECT_FLOAT_EQ(s.v[k].color.a, w.v[k].color.a) << i;
      }
    }
  }
}

TEST_F(ObjectListsTest, AxesReferenceHasNoColourOfItsOwn) {
  Compile("a.txt", "");
  glColor3f(0.5f, 0.5f, 0.5f);
  glCallList(kObjectAxesList);
  GLfloat c[4] = {};
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_FLOAT_EQ(c[0], 0.5f);
  EXPECT_FLOAT_EQ(c[2], 0.5f);
}

}  // namespace
