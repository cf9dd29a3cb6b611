/*
 * Captures circles, traffic rings and traffic symbols as OpenGL feedback and compares their
 * segments and glyphs with positions worked out by hand. The ring's size follows Settings.Zoom,
 * the speed line follows CircleStep and the speed, and the north-up stretch follows MapScale, so
 * the fixture sets these first and a test changes the one it is about. The glCircle function
 * writes a result into its radius argument, so callers pass a fresh variable holding 1 for each
 * call. The symbol tests build on the same fixture and add a text transform and fake glyphs.
 */
#include "app/gfx/circles.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/core/settings_state.h"
#include "app/gfx/gfx_state.h"
#include "app/core/map_frame_state.h"
#include "tests/gfx/symbol_test_support.h"
#include "tests/support/gl_fixture.h"

namespace {

using vt::test::FakeGlyphs;
using vt::test::GlFloat;
using vt::test::Rad;
using vt::test::Segment;

class Circles : public vt::test::GlTest {
 protected:
  vt::test::SharedStateGuard restore_;
  void SetUp() override {
    GlTest::SetUp();
    // The ring's radius is |zoom| / 500 x 6 map units, so this default gives 6.
    Settings.Zoom = -500;
    Settings.AircraftHeading = true;
    Settings.CircleStep = 1;
    Settings.FontSmooth = 0;
    MapScale = 1;
  }
  std::vector<Segment> Segments(const std::function<void()>& draw) {
    return vt::test::SegmentsOf(gl().CaptureFeedback(draw));
  }
};

TEST_F(Circles, PlainCircleHas37PointsFromEast) {
  struct Row {
    const char* name;
    double r;
    double firstX;  // relative to the centre
  };
  const Row rows[] = {{"radius 50", 50, 50},
                      {"negative radius starts west", -50, -50},
                      {"radius 0 at the centre", 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A width other than the 2 expected below, so that the 2 must come from gldCircle.
    glLineWidth(5);
    const auto segs = Segments([&] { gldCircle(128, 100, row.r); });
    ASSERT_EQ(segs.size(), 37u);  // 36 chords and the closing (zero) one
    EXPECT_NEAR(segs[0].x1, 128 + row.firstX, 1e-3);
    EXPECT_NEAR(segs[0].y1, 100, 1e-3);
    // The point at 90 degrees (counter-clockwise from east).
    EXPECT_NEAR(segs[9].x1, 128, 1e-3);
    // Segment k starts at 10 x k degrees. With radius -50 this point lies at y = 50, below the
    // centre, because the sign turns the whole circle by 180 degrees.
    EXPECT_NEAR(segs[9].y1, 100 + row.r, 1e-3);
    EXPECT_NEAR(segs[36].x2, segs[0].x1, 1e-3);
    EXPECT_EQ(GlFloat(GL_LINE_WIDTH), 2);
  }
  EXPECT_TRUE(vt::test::GlHarness::DrainErrors().empty());
}

TEST_F(Circles, CirclePollsPendingErrors) {
  glEnable(0xFFFF);  // GL_INVALID_ENUM
  gldCircle(10, 10, 1);
  // The error was raised before the circle was drawn; it would still be pending here if gldCircle
  // had not fetched it.
  EXPECT_TRUE(vt::test::GlHarness::DrainErrors().empty());
}

// Traffic rings are drawn 5 pixels to a map unit around (128, 128).
constexpr float kC = 128, kS = 5;

TEST_F(Circles, TrafficRingGrowsWithTheZoom) {
  struct Row {
    const char* name;
    double zoom;
    double radius;  // map units
  };
  // The sign of the zoom does not count: +500 gives the same 6 as -500.
  const Row rows[] = {{"zoom -200", -200, 2.4}, {"zoom -1000", -1000, 12}, {"zoom +500", 500, 6}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Settings.Zoom = row.zoom;
    double r = 1;
    const auto segs = Segments([&] {
      // The captured call gets its own variable because glCircle overwrites it; r must still be 1
      // for the call after the capture.
      double rr = 1;
      glTranslatef(kC, kC, 0);
      glScalef(kS, kS, 1);
      glCircle(0, 0, rr, 0, 300);
      glLoadIdentity();
    });
    glCircle(0, 0, r, 0, 300);  // heading 0: r keeps the ring radius
    EXPECT_NEAR(r, row.radius, 1e-12);
    ASSERT_EQ(segs.size(), 19u);  // heading 0: the ring only
    for (const auto& s : segs) EXPECT_NEAR(std::hypot(s.x1 - kC, s.y1 - kC), kS * row.radius, 1e-3);
  }
}

TEST_F(Circles, SpeedVectorLengthDoesNotDependOnTheZoom) {
  // Second end r_in x CircleStep x speed / 50 from the centre: 1 x 2 x 60 / 50.
  Settings.CircleStep = 2;
  for (double zoom : {-200.0, -500.0, -1000.0}) {
    SCOPED_TRACE(zoom);
    Settings.Zoom = zoom;
    const auto segs = Segments([] {
      double r = 1;
      glTranslatef(kC, kC, 0);
      glScalef(kS, kS, 1);
      glCircle(0, 0, r, 90, 60);  // heading east
      glLoadIdentity();
    });
    // 19 segments of the ring, then the speed line as the last one.
    ASSERT_EQ(segs.size(), 20u);
    const auto& v = segs.back();
    // The line starts on the ring and ends at 2.4, so at zoom -500 it runs inwards from 6 to 2.4.
    // At zoom -200 both ends are at 2.4, and the line without length still counts as a segment.
    const double ring = std::fabs(zoom) / 500 * 6;
    EXPECT_NEAR(v.x1, kC + kS * ring, 1e-3);
    EXPECT_NEAR(v.y1, kC, 1e-3);
    EXPECT_NEAR(v.x2, kC + kS * 2.4, 1e-3);
    EXPECT_NEAR(v.y2, kC, 1e-3);
    double r = 1;
    glCircle(0, 0, r, 90, 60);
    // With a heading other than 0 the argument comes back as the speed line's length and no longer
    // as the ring's radius.
    EXPECT_NEAR(r, 2.4, 1e-9);
  }
}

TEST_F(Circles, ZeroVectorFactorDrawsFromTheRingToTheCentre) {
  for (int step : {0, 3}) {
    Settings.CircleStep = static_cast<int16_t>(step);
    // One factor of CircleStep x speed is 0 in each round, first the step (with speed 200) and
    // then the speed (with step 3), so the line's far end falls on the centre.
    const double speed = step ? 0 : 200;
    const auto segs = Segments([&] {
      double r = 1;
      glTranslatef(kC, kC, 0);
      glScalef(kS, kS, 1);
      glCircle(0, 0, r, 180, speed);  // heading south
      glLoadIdentity();
    });
    ASSERT_EQ(segs.size(), 20u);
    // Heading south starts the line at the ring's lowest point, 6 x 5 = 30 pixels below the
    // centre, at y = 98.
    EXPECT_NEAR(segs.back().y1, kC - kS * 6, 1e-3);
    EXPECT_NEAR(segs.back().x2, kC, 1e-3);
    EXPECT_NEAR(segs.back().y2, kC, 1e-3);
  }
}

TEST_F(Circles, NorthUpRingIsStretchedByMapScale) {
  Settings.AircraftHeading = false;
  MapScale = 1.5;
  const auto segs = Segments([] {
    double r = 1;
    glTranslatef(kC, kC, 0);
    glScalef(kS, kS, 1);
    // 360 and not 0: a heading of 0 draws the ring alone, without a line to measure.
    glCircle(0, 0, r, 360, 0);  // heading north, no speed: tick to the centre
    glLoadIdentity();
  });
  ASSERT_EQ(segs.size(), 20u);
  EXPECT_NEAR(segs[0].x1, kC + kS * 6, 1e-3);  // east: not stretched
  EXPECT_NEAR(segs[4].x1, kC + kS * 6 * std::cos(Rad(80)), 1e-3);
  // Ring points are 20 degrees apart, so segment 4 starts at 80 degrees. Its height is 6 x 1.5 x
  // sin 80 = 8.86 map units, or 44.3 pixels, while x keeps the plain radius.
  EXPECT_NEAR(segs[4].y1, kC + kS * 6 * 1.5 * std::sin(Rad(80)), 1e-3);
  EXPECT_NEAR(segs.back().y1, kC + kS * 9, 1e-3);  // the north point, 1.5 x 6
}

TEST_F(Circles, TrafficRingAtZeroZoomDrawsNoNonsense) {
  Settings.Zoom = 0;
  double r = 1;
  const auto segs = Segments([&] {
    double rr = 1;
    glCircle(50, 50, rr, 90, 100);
  });
  glCircle(50, 50, r, 90, 100);
  // At zoom 0 the ring's radius is 0, and a division by it would leave infinity or NaN in r or in
  // the vertices.
  EXPECT_TRUE(std::isfinite(r));
  for (const auto& s : segs) EXPECT_TRUE(std::isfinite(s.x2) && std::isfinite(s.y2));
}

// Traffic symbols: a target at 2 degrees north and east sits at map point
// (120, 120); list 6 stands in for the map-text transform with 10 pixels
// to a font height.
class TrafficSymbol : public Circles {
 protected:
  void SetUp() override {
    // The base class goes first, since it sets the zoom that the next line replaces.
    Circles::SetUp();
    Settings.Zoom = -100;  // ring radius 1.2 map units
    glNewList(6, GL_COMPILE);
    glScalef(10, 10, 0);
    glEndList();
  }
  void TearDown() override { glDeleteLists(6, 1); }

  struct Drawn {
    std::vector<vt::test::GlyphMark> filled, outline;
    std::vector<Segment> segs;
  };
  Drawn Draw(const std::string& label, const std::string& second, double vs) {
    const auto items =
        gl().CaptureFeedback([&] { glTrafficSymbol(label, second, 2, 2, 0, 5000, vs, 250); });
    // The two fonts have different list bases, 1000 for filled and 2000 for outline glyphs, so one
    // capture can be sorted into both passes.
    return {vt::test::GlyphsOf(items, 1000), vt::test::GlyphsOf(items, 2000),
            vt::test::SegmentsOf(items)};
  }
  static constexpr float kX = 120, kY = 120, kEm = 10;
};

TEST_F(TrafficSymbol, LabelStartsAtTheTargetAndArrowFollowsIt) {
  FakeGlyphs glyphs;
  struct Row {
    const char* name;
    double vs;
    int arrowSegments;
    float tipY;  // font units of the arrow head's meeting point
  };
  // The arrow needs more than 300 either way. It is a shaft and two head strokes, which meet at
  // the shaft's top (0.6) in a climb and at its foot (0) in a descent.
  const Row rows[] = {{"level +300", 300, 0, 0},
                      {"level -300", -300, 0, 0},
                      {"climb 301", 301, 3, 0.6f},
                      {"descent -301", -301, 3, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto d = Draw("  AB", "", row.vs);
    ASSERT_EQ(d.filled.size(), 4u);
    EXPECT_EQ(d.filled[2].code, 'A');
    EXPECT_NEAR(d.filled[0].x, kX, 1e-3);
    EXPECT_NEAR(d.filled[0].y, kY, 1e-3);
    EXPECT_NEAR(d.filled[3].x, kX + 3 * FakeGlyphs::kAdvance * kEm, 1e-3);
    // Ring (19 chords), then the arrow after the label's advance of 2 em.
    ASSERT_EQ(d.segs.size(), 19u + row.arrowSegments);
    if (row.arrowSegments) {
      // Four glyphs of half an em at 10 pixels to the em put ax at 140, and the shaft 0.3 em
      // further at 143. The blanks in the label count like letters.
      const float ax = kX + 4 * FakeGlyphs::kAdvance * kEm;
      const auto& shaft = d.segs[19];
      EXPECT_NEAR(shaft.x1, ax + 0.3f * kEm, 1e-3);
      EXPECT_NEAR(shaft.y1, kY, 1e-3);
      EXPECT_NEAR(shaft.y2, kY + 0.6f * kEm, 1e-3);
      EXPECT_NEAR(d.segs[20].y2, kY + row.tipY * kEm, 1e-3);
      EXPECT_NEAR(d.segs[21].y2, kY + row.tipY * kEm, 1e-3);
    }
    EXPECT_EQ(GlFloat(GL_LINE_WIDTH), 1);
    EXPECT_EQ(MatrixDepth, 0);
  }
}

TEST_F(TrafficSymbol, SecondLineGoesOneLineLowerBehindTwoBlanks) {
  FakeGlyphs glyphs;
  const std::string second = "FL350";
  const auto d = Draw("  X", second, 0);
  // Three glyphs of the label, then the two blanks and the five characters of the second text.
  ASSERT_EQ(d.filled.size(), 3u + 7u);
  std::string text;
  for (size_t k = 3; k < d.filled.size(); ++k) text += static_cast<char>(d.filled[k].code);
  EXPECT_EQ(text, "  FL350");
  EXPECT_NEAR(d.filled[3].x, kX, 1e-3);
  EXPECT_NEAR(d.filled[3].y, kY - kEm, 1e-3);
  EXPECT_EQ(second, "FL350");  // taken by value: the caller's text is unchanged

  for (const char* blank : {"", "   "}) {
    SCOPED_TRACE(std::string("'") + blank + "'");
    // A second text that is empty or holds only blanks adds no glyphs, not even the two leading
    // blanks.
    EXPECT_EQ(Draw("  X", blank, 0).filled.size(), 3u);
  }
}

TEST_F(TrafficSymbol, OutlinePassOnlyWithFontSmoothOne) {
  FakeGlyphs filled;
  FakeGlyphs outline(2000);
  struct Row {
    int smooth;
    size_t outlineGlyphs;
    float width;
  };
  // In the middle row, the outline pass draws two glyphs for the label and three for the second
  // line, its two blanks included. That pass also leaves the line width at 0.1 instead of 1.
  for (const Row row : {Row{0, 0, 1}, Row{1, 2 + 3, 0.1f}, Row{2, 0, 1}}) {
    SCOPED_TRACE(row.smooth);
    Settings.FontSmooth = static_cast<int16_t>(row.smooth);
    const auto d = Draw("AB", "C", 500);
    EXPECT_EQ(d.outline.size(), row.outlineGlyphs);
    EXPECT_FLOAT_EQ(GlFloat(GL_LINE_WIDTH), row.width);
    if (row.outlineGlyphs) {
      // The second line's outline lies on its filled glyphs.
      EXPECT_NEAR(d.outline[2].y, kY - kEm, 1e-3);
      // Index 4 is the C in both passes: A, B, two blanks, C.
      EXPECT_NEAR(d.outline[4].x, d.filled[4].x, 1e-3);
    }
    EXPECT_EQ(MatrixDepth, 0);
    EXPECT_EQ(vt::test::GlModelviewDepth(), 1);
  }
}

}  // namespace
