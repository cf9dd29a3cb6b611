/*
 * Has Relist compile the compass card and the two aircraft outlines, plays the lists into OpenGL
 * feedback and compares the vertices with tables in list units. Relist has to run before a list
 * can be drawn, and the label test installs its glyphs before that call. Draw places a list in the
 * window, and Segments undoes that placing so that results can be read against the tables. The
 * lists belong to the OpenGL context and not to the fixture, so TearDown deletes them.
 */
#include "app/gfx/compass_lists.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/gfx/gfx_state.h"
#include "tests/gfx/symbol_test_support.h"
#include "tests/support/gl_fixture.h"

namespace {

using vt::test::FakeGlyphs;
using vt::test::GlInt;
using vt::test::Rad;
using vt::test::Segment;

// Lists are drawn around the window centre at half size (the card's rim at
// radius 153 would not fit 1:1); results are turned back into list units.
constexpr float kCx = 128, kCy = 128, kScale = 0.5f;

class CompassLists : public vt::test::GlTest {
 protected:
  void TearDown() override {
    // Without this a side view from one test would pass into the next in the same context, because
    // Relist does not replace an existing 3301.
    glDeleteLists(3300, 2);
    glDeleteLists(4003, 1);
  }

  std::vector<vt::test::FeedbackItem> Draw(unsigned list) {
    return gl().CaptureFeedback([list] {
      glPushMatrix();
      glTranslatef(kCx, kCy, 0);
      glScalef(kScale, kScale, 1);
      glCallList(list);
      glPopMatrix();
    });
  }
  // Segments in list units.
  std::vector<Segment> Segments(unsigned list) {
    auto segs = vt::test::SegmentsOf(Draw(list));
    for (auto& s : segs) {
      // Undoes Draw's translation and scale: a window point (128, 204.5) becomes (0, 153), the rim
      // at north.
      s.x1 = (s.x1 - kCx) / kScale;
      s.y1 = (s.y1 - kCy) / kScale;
      s.x2 = (s.x2 - kCx) / kScale;
      s.y2 = (s.y2 - kCy) / kScale;
    }
    return segs;
  }
  static void ExpectSegment(const Segment& s, double x1, double y1, double x2, double y2) {
    // Half scale doubles an error on the way back, so 2e-3 here is 1e-3 of a pixel.
    EXPECT_NEAR(s.x1, x1, 2e-3);
    EXPECT_NEAR(s.y1, y1, 2e-3);
    EXPECT_NEAR(s.x2, x2, 2e-3);
    EXPECT_NEAR(s.y2, y2, 2e-3);
  }
};

TEST_F(CompassLists, RelistBuildsAllThreeListsAndLeavesNoListOpenOrError) {
  const int depth = MatrixDepth;
  Relist();
  EXPECT_TRUE(vt::test::GlHarness::DrainErrors().empty());
  EXPECT_EQ(GlInt(GL_LIST_INDEX), 0);
  // Both the real stack and the MatrixDepth count must be level again, since one can drift without
  // the other.
  EXPECT_EQ(vt::test::GlModelviewDepth(), 1);
  EXPECT_EQ(MatrixDepth, depth);
  for (unsigned list : {4003u, 3300u, 3301u}) EXPECT_TRUE(glIsList(list)) << list;
}

TEST_F(CompassLists, CardTicksHangFromTheRimEveryFiveDegrees) {
  Relist();
  const auto segs = Segments(4003);
  // 73 ticks (0 and 360 both drawn); the labels draw nothing without fonts.
  ASSERT_EQ(segs.size(), 73u);
  struct Row {
    const char* name;
    int index;  // tick number: bearing / 5
    double inner;
  };
  // The ticks at tens of degrees are 14 long (153 to 139), the fives between them 8 long (153 to
  // 145).
  const Row rows[] = {
      {"north, long", 0, 139},         {"5 degrees, short", 1, 145}, {"90 degrees, long", 18, 139},
      {"185 degrees, short", 37, 145}, {"360 again, long", 72, 139},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const double a = Rad(r.index * 5);
    // Bearings run clockwise from north, so x takes the sine and y the cosine: tick 18 goes from
    // (153, 0) to (139, 0).
    ExpectSegment(segs[r.index], 153 * std::sin(a), 153 * std::cos(a), r.inner * std::sin(a),
                  r.inner * std::cos(a));
  }
}

TEST_F(CompassLists, CardLabelsReadTensOfDegreesAtRadius120) {
  FakeGlyphs glyphs;
  // Tracing is on only around Relist, and the log is emptied first, so the log holds the card's
  // labels and nothing else.
  TextTraceOn = true;
  TextTraceLog.clear();
  Relist();
  TextTraceOn = false;
  // The trace names the labels; compiled, they have no window position.
  std::vector<std::string> traced;
  for (const auto& e : TextTraceLog) {
    traced.push_back(e.text);
    EXPECT_TRUE(std::isnan(e.winX));
  }
  EXPECT_EQ(traced, (std::vector<std::string>{"0", "3", "6", "9", "12", "15", "18", "21", "24",
                                              "27", "30", "33"}));
  TextTraceLog.clear();
  const auto marks = vt::test::GlyphsOf(Draw(4003), 1000);
  // 0 3 6 9 one glyph each, then 12 .. 33 two glyphs each.
  ASSERT_EQ(marks.size(), 4u + 8u * 2u);
  struct Row {
    const char* name;
    size_t first;  // index of the label's first glyph in drawing order
    std::string text;
    double bearing, offset;
  };
  // One-digit labels start 4 units left of their bearing line and two-digit ones 10. The first
  // four labels have one glyph each, so "18", the third label with two, starts at 4 + 2 x 2 = 8.
  const Row rows[] = {
      {"0 at north", 0, "0", 0, 4},
      {"9 at east", 3, "9", 90, 4},
      {"18 at south", 4 + 2 * 2, "18", 180, 10},
      {"33 at 330", 4 + 7 * 2, "33", 330, 10},
  };
  const double em = 1.2 * 18;  // glyph em of the card, card units
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    for (size_t k = 0; k < r.text.size(); ++k) {
      const auto& m = marks[r.first + k];
      EXPECT_EQ(m.code, static_cast<unsigned char>(r.text[k]));
      // Glyph origin in the label frame, turned clockwise by the bearing.
      const double px = -r.offset + k * FakeGlyphs::kAdvance * em, py = 120;
      const double b = Rad(r.bearing);
      // A clockwise turn by b. The "9" starts at (-4, 120) in its own frame and, turned by 90
      // degrees, lands at (120, 4).
      EXPECT_NEAR((m.x - kCx) / kScale, px * std::cos(b) + py * std::sin(b), 2e-3);
      EXPECT_NEAR((m.y - kCy) / kScale, -px * std::sin(b) + py * std::cos(b), 2e-3);
    }
  }
}

TEST_F(CompassLists, ListsLeaveTheLineWidthsTheViewsExpect) {
  Relist();
  struct Row {
    unsigned list;
    float width;
  };
  for (const Row r : {Row{4003, 1}, Row{3301, 2}}) {
    // Neither list leaves 7, so the width read afterwards was set inside the list. A width set
    // there stays in force after the call.
    glLineWidth(7);
    glCallList(r.list);
    EXPECT_EQ(vt::test::GlFloat(GL_LINE_WIDTH), r.width) << r.list;
  }
}

TEST_F(CompassLists, TopViewIsTheOutlineAndItsMirror) {
  Relist();
  const double right[17][2] = {{0, 31.5},  {0.5, 31.3}, {1, 30.9}, {2, 29.5}, {2.5, 28.2}, {3, 26},
                               {3, 11},    {25, 0},     {25, -2},  {7, 3},    {3, 3},      {3, -9},
                               {2.5, -12}, {10, -17},   {10, -19}, {1, -16},  {0, -18}};
  const auto segs = Segments(3300);
  // 17 points make 16 segments, drawn once as listed and once with x negated. Both halves begin at
  // (0, 31.5) and end at (0, -18), so they meet on the axis.
  ASSERT_EQ(segs.size(), 32u);
  for (int half = 0; half < 2; ++half) {
    const double sx = half ? -1 : 1;
    for (int k = 0; k < 16; ++k) {
      SCOPED_TRACE(testing::Message() << "half " << half << " segment " << k);
      ExpectSegment(segs[half * 16 + k], sx * right[k][0], right[k][1], sx * right[k + 1][0],
                    right[k + 1][1]);
    }
  }
}

TEST_F(CompassLists, SideViewIsAClosedOutlineWithTwoWheels) {
  Relist();
  const double outline[19][2] = {{-18, 2},  {-11, -1.5},  {-5, -3},     {26.5, -3}, {28.5, -2.5},
                                 {30, -2},  {30.5, -1.5}, {30.9, -0.6}, {31, -0.3}, {31, 0.2},
                                 {30, 0.7}, {29, 1.1},    {27.5, 2.5},  {26, 3},    {-7, 3},
                                 {-10, 4},  {-16, 10},    {-19, 10},    {-16, 3}};
  const auto segs = Segments(3301);
  ASSERT_EQ(segs.size(), 19u + 2u * 37u);  // the loop, then two 37-point circles
  for (int k = 0; k < 19; ++k) {
    SCOPED_TRACE(k);
    // The modulo closes the loop: segment 18 runs from (-16, 3) back to (-18, 2).
    ExpectSegment(segs[k], outline[k][0], outline[k][1], outline[(k + 1) % 19][0],
                  outline[(k + 1) % 19][1]);
  }
  for (int w = 0; w < 2; ++w) {
    SCOPED_TRACE(w);
    const double cx = w ? 25 : 5, cy = -5.2;
    for (int k = 0; k < 37; ++k) {
      // The first wheel's segments start at index 19, the second's at 19 + 37 = 56.
      const auto& s = segs[19 + w * 37 + k];
      EXPECT_NEAR(std::hypot(s.x1 - cx, s.y1 - cy), 1, 2e-3);
    }
    // A wheel begins at its east point and goes counter-clockwise in steps of 10 degrees.
    ExpectSegment(segs[19 + w * 37], cx + 1, cy, cx + std::cos(Rad(10)), cy + std::sin(Rad(10)));
  }
}

TEST_F(CompassLists, SecondRelistRecompilesCardAndTopViewButNotTheSideView) {
  Relist();
  // Replace every list by a marker; what Relist recompiles loses it.
  for (unsigned list : {4003u, 3300u, 3301u}) {
    glNewList(list, GL_COMPILE);
    // The token is the list's own number, so a marker is recognised only when played from the list
    // it was put into.
    glPassThrough(static_cast<GLfloat>(list));
    glEndList();
  }
  Relist();
  auto marked = [&](unsigned list) {
    for (const auto& it : Draw(list))
      if (it.kind == vt::test::FeedbackItem::kPassThrough && it.passThrough == list) return true;
    return false;
  };
  EXPECT_FALSE(marked(4003));
  EXPECT_FALSE(marked(3300));
  // The side view is compiled only when it is missing, so its marker is still there.
  EXPECT_TRUE(marked(3301));
}

TEST_F(CompassLists, RoseTextWithoutSecondCharacterDrawsOneGlyph) {
  FakeGlyphs glyphs;
  const auto marks = vt::test::GlyphsOf(gl().CaptureFeedback([] {
    glTranslatef(kCx, kCy, 0);
    glScalef(kScale, kScale, 1);
    glRoseText("7", "", 4, 0, 10);
    // The transform was set without a push, so it is reset here before later drawing.
    glLoadIdentity();
  }),
                                        1000);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].code, '7');
  // The 4 passed in is the distance left of the bearing line, as with the card's one-digit labels.
  EXPECT_NEAR((marks[0].x - kCx) / kScale, -4, 2e-3);
  EXPECT_NEAR((marks[0].y - kCy) / kScale, 120, 2e-3);
  EXPECT_EQ(vt::test::GlFloat(GL_LINE_WIDTH), 1);
}

}  // namespace
