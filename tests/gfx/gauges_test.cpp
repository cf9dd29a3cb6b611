/*
 * Checks the gauge shapes and whole instruments by capturing what they draw in OpenGL feedback
 * mode and comparing the resulting segments and polygons in window coordinates. Angles are compass
 * degrees, clockwise from the top, so a point at angle a lies at x = r sin a, y = r cos a from the
 * centre. The plain shapes need no preparation, but the first glInstrument call also builds and
 * draws shared display lists. Instrument tests therefore make one draw with a kind that has no
 * gauge before the draw they measure. Numbers on the scales leave no usable geometry to compare
 * and are read from the text trace instead.
 */
#include "app/gfx/gauges.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/core/settings_state.h"
#include "app/core/aircraft_state.h"
#include "app/gfx/gfx_state.h"
#include "tests/gfx/symbol_test_support.h"
#include "tests/support/gl_fixture.h"

namespace {

using vt::test::FeedbackItem;
using vt::test::Rad;
using vt::test::Segment;

class Gauges : public vt::test::GlTest {
 protected:
  // As a member it lives from before SetUp until after TearDown, so it brackets the writes to
  // Settings and to the aircraft and wind globals.
  vt::test::SharedStateGuard restore_;
  void SetUp() override {
    GlTest::SetUp();
    Settings.FontSmooth = 0;
  }
  std::vector<Segment> Segments(const std::function<void()>& draw) {
    return vt::test::SegmentsOf(gl().CaptureFeedback(draw));
  }
  static void ExpectStart(const Segment& s, double wx, double wy) {
    EXPECT_NEAR(s.x1, wx, 1e-3);
    EXPECT_NEAR(s.y1, wy, 1e-3);
  }
  static void ExpectEnd(const Segment& s, double wx, double wy) {
    EXPECT_NEAR(s.x2, wx, 1e-3);
    EXPECT_NEAR(s.y2, wy, 1e-3);
  }
};

TEST_F(Gauges, ArcRunsClockwiseInStepsOfTwoAndAHalfDegrees) {
  struct Row {
    const char* name;
    double start, end;
    size_t vertices;
    double lastAngle;  // compass degrees
  };
  // A quarter takes 90 / 2.5 = 36 steps and so 37 vertices. With an end of 91 the next vertex
  // would be at 92.5, past the end, so the arc still stops at 90.
  const Row rows[] = {{"quarter", 0, 90, 37, 90},
                      {"span not a multiple of 2.5 stops short", 0, 91, 37, 90},
                      {"negative start", -45, 0, 19, 0},
                      {"end before start: nothing", 90, 0, 0, 0}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const auto segs = Segments([&] { glArc(128, 128, 100, r.start, r.end); });
    // A strip of n vertices gives n - 1 segments; the empty case is split off because 0 - 1 would
    // wrap in size_t.
    ASSERT_EQ(segs.size(), r.vertices ? r.vertices - 1 : 0);
    if (!r.vertices) continue;
    ExpectStart(segs.front(), 128 + 100 * std::sin(Rad(r.start)),
                128 + 100 * std::cos(Rad(r.start)));
    ExpectEnd(segs.back(), 128 + 100 * std::sin(Rad(r.lastAngle)),
              128 + 100 * std::cos(Rad(r.lastAngle)));
    // The second segment starts at the second vertex, which pins both the step size and the
    // clockwise direction.
    ExpectStart(segs[1], 128 + 100 * std::sin(Rad(r.start + 2.5)),
                128 + 100 * std::cos(Rad(r.start + 2.5)));
  }
}

TEST_F(Gauges, ArcLineIsARadialTick) {
  struct Row {
    const char* name;
    double angle, length;
    double x1, y1, x2, y2;  // relative to the centre
  };
  // The tick starts on the radius and the sign of the length picks the side: at 90 degrees, 48
  // with -5 ends at 43, while 48 with 8 ends at 56.
  const Row rows[] = {{"east, inwards", 90, -5, 48, 0, 43, 0},
                      {"north, inwards", 0, -5, 0, 48, 0, 43},
                      {"south-west, outwards", 225, 8, -48 * std::sqrt(0.5), -48 * std::sqrt(0.5),
                       -56 * std::sqrt(0.5), -56 * std::sqrt(0.5)}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const auto segs = Segments([&] { glArcLine(128, 128, 48, r.angle, r.length); });
    ASSERT_EQ(segs.size(), 1u);
    ExpectStart(segs[0], 128 + r.x1, 128 + r.y1);
    ExpectEnd(segs[0], 128 + r.x2, 128 + r.y2);
  }
}

TEST_F(Gauges, ArcFillFansFromItsFirstPoint) {
  const auto polys =
      vt::test::PolygonsOf(gl().CaptureFeedback([] { glArcfill(128, 128, 50, 0, 10); }));
  // i = 0, 5, 10: nine fan vertices, seven triangles, all sharing P(0),
  // the point at compass angle -90 (west).
  ASSERT_EQ(polys.size(), 7u);
  for (const auto& p : polys) {
    bool shares = false;
    // The shared point is 128 - 50 = 78 across at height 128. It is looked for among all corners,
    // so the order in which feedback reports them does not matter.
    for (const auto& v : p.v) shares |= std::fabs(v.x - 78) < 1e-3 && std::fabs(v.y - 128) < 1e-3;
    EXPECT_TRUE(shares);
  }
}

TEST_F(Gauges, SymbolKindsDrawTheirTriangles) {
  using Tri = std::vector<std::pair<float, float>>;  // the three corners, around the marker
  // Corners are offsets from the marker point and are listed in drawing order, since the loop
  // below compares them one by one.
  const Tri right{{0, 0}, {-6, 3}, {-6, -3}}, left{{0, 0}, {6, 3}, {6, -3}};
  const Tri up{{0, 0}, {-3, -6}, {3, -6}}, down{{0, 0}, {-3, 6}, {3, 6}};
  struct Row {
    const char* name;
    double kind;
    std::vector<Tri> tris;
  };
  // The kind is a double and must match a whole value exactly, so 1.5 draws nothing rather than
  // being rounded to 1 or 2.
  const Row rows[] = {{"-2 points right", -2, {right}},
                      {"-1 points left", -1, {left}},
                      {"1 tip to tip", 1, {right, left}},
                      {"2 above and below", 2, {down, up}},
                      {"3 points up", 3, {up}},
                      {"4 points down", 4, {down}},
                      {"0 nothing", 0, {}},
                      {"1.5 nothing", 1.5, {}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const auto segs = Segments([&] {
      glSymbol(r.kind, 100, 50, 0, 20);
      // This line is a probe: had the symbol left its translation in place, the vertex (1, 1)
      // would arrive somewhere else.
      glBegin(GL_LINES);  // the caller's frame is untouched afterwards
      glVertex2f(1, 1);
      glVertex2f(2, 1);
      glEnd();
    });
    // Three edges for each triangle plus the probe line. The marker is expected at (100, 70), the
    // last argument 20 being added to the height 50.
    ASSERT_EQ(segs.size(), 3 * r.tris.size() + 1);
    for (size_t t = 0; t < r.tris.size(); ++t)
      for (int k = 0; k < 3; ++k)
        ExpectStart(segs[3 * t + k], 100 + r.tris[t][k].first, 70 + r.tris[t][k].second);
    ExpectStart(segs.back(), 1, 1);
  }
}

// Gauges stand at (150, 130); the first call's lists are drawn at the
// origin current before it, moved to (60, 60) here.
constexpr float kGx = 150, kGy = 130;

// Deletes the shared lists before and after each test, so each starts as if no instrument had been
// drawn yet, whatever ran before. The aircraft and wind values start at zero, and a test sets only
// those it needs.
class Instrument : public Gauges {
 protected:
  void SetUp() override {
    Gauges::SetUp();
    AcftAlt = AcftHdg = AcftIAS = WindDirNow = WindSpeedNow = 0;
    glDeleteLists(8001, 3);
    glDeleteLists(8041, 2);
  }
  void TearDown() override {
    glDeleteLists(8001, 3);
    glDeleteLists(8041, 2);
  }
  std::vector<FeedbackItem> DrawGauge(double kind) {
    return gl().CaptureFeedback([kind] {
      glTranslatef(60, 60, 0);
      // The 60 already translated is taken off again, so the gauge centre lands at 60 + 90 = 150
      // across and 60 + 70 = 130 up.
      glInstrument(kGx - 60, kGy - 60, kind, 0);
      glLoadIdentity();
    });
  }
  // Compass angles of the distinct line vertices lying `radius` from the
  // gauge centre (a pointer's tip ends one segment and starts the next).
  static std::vector<double> TipsAt(const std::vector<FeedbackItem>& items, double radius) {
    std::vector<std::pair<float, float>> seen;
    std::vector<double> out;
    for (const auto& s : vt::test::SegmentsOf(items))
      for (auto p : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
        // The radius tells the pointers apart: tips at 46 belong to the long one and tips at 26 to
        // the short one.
        if (std::fabs(std::hypot(p.first - kGx, p.second - kGy) - radius) > 1e-3) continue;
        if (std::find(seen.begin(), seen.end(), p) != seen.end()) continue;
        seen.push_back(p);
        // The arguments are x first, then y, which turns the usual angle into a compass angle; the
        // result lies between -180 and 180.
        out.push_back(std::atan2(p.first - kGx, p.second - kGy) * 180 / M_PI);
      }
    return out;
  }
  static void ExpectAngle(double got, double want) {
    // Compares modulo a full turn, so an expected 444.42 matches a measured 84.42.
    EXPECT_NEAR(std::remainder(got - want, 360.0), 0, 1e-3) << got << " vs " << want;
  }
};

TEST_F(Instrument, FirstCallBuildsAndDrawsTheListsOnce) {
  const auto first = DrawGauge(5);  // no such kind: only the first-call lists
  for (unsigned list : {8001u, 8002u, 8003u, 8041u, 8042u}) EXPECT_TRUE(glIsList(list)) << list;
  EXPECT_EQ(vt::test::GlInt(GL_LIST_INDEX), 0);
  // The glass shading (alpha 0.4) shows around the old origin (60, 60).
  int glass = 0;
  for (const auto& p : vt::test::PolygonsOf(first))
    for (const auto& v : p.v)
      if (std::fabs(v.color.a - 0.4f) < 1e-6) {
        ++glass;
        EXPECT_LE(std::hypot(v.x - 60, v.y - 60), 38 + 1e-3);
      }
  EXPECT_GT(glass, 0);
  // Later calls draw only what the kind asks for.
  glNewList(8002, GL_COMPILE);
  glPassThrough(8002);
  glEndList();
  const auto second = DrawGauge(5);
  EXPECT_TRUE(second.empty());
  EXPECT_EQ(MatrixDepth, 0);
  float c[4];
  glGetFloatv(GL_CURRENT_COLOR, c);
  EXPECT_FLOAT_EQ(c[0], 0.9f);  // light grey
}

TEST_F(Instrument, PointersTurnWithTheAircraftState) {
  struct Row {
    const char* name;
    double kind, alt, ias;
    double longAngle;   // compass degrees of the 46-long pointer's tip
    double shortAngle;  // of the 26-long one, or NaN for none
  };
  const double none = std::nan("");
  // The long pointer makes one turn per 1000 ft, 0.36 degrees a foot: 345 x 0.36 = 124.2. The
  // short one turns a tenth as fast and keeps the fraction: 12345.5 x 0.036 = 444.438. Airspeed
  // takes 0.7 degrees a knot, so 100 kt stands at 70.
  const Row rows[] = {
      {"altimeter 12345 ft", 1, 12345, 0, 124.2, 444.42},
      {"altimeter -250 ft", 1, -250, 0, -90, -9},
      // The long pointer takes the whole feet, halves to even: 12346.
      {"altimeter 12345.5 ft", 1, 12345.5, 0, 124.56, 444.438},
      {"altimeter 12344.5 ft", 1, 12344.5, 0, 123.84, 444.402},
      {"airspeed 100 kt", 3, 0, 100, 70, none},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    DrawGauge(5);  // build the lists first
    AcftAlt = r.alt;
    AcftIAS = r.ias;
    const auto items = DrawGauge(r.kind);
    const auto longTips = TipsAt(items, 46);
    ASSERT_EQ(longTips.size(), 1u);
    ExpectAngle(longTips[0], r.longAngle);
    const auto shortTips = TipsAt(items, 26);
    if (std::isnan(r.shortAngle)) {
      EXPECT_TRUE(shortTips.empty());
    } else {
      ASSERT_EQ(shortTips.size(), 1u);
      ExpectAngle(shortTips[0], r.shortAngle);
    }
    EXPECT_EQ(MatrixDepth, 0);
  }
}

TEST_F(Instrument, ScaleNumbersStandAtTheirAngles) {
  struct Row {
    const char* name;
    double kind;
    std::vector<std::string> texts;
    size_t probe;          // which number to place
    double angle, radius;  // where its centre lies (compass, gauge units)
  };
  // The probed angles follow from the scales: 3 x 36 = 108 for the altimeter and 450 x 0.7 = 315
  // for airspeed, while zero vertical speed points west at 270.
  const Row rows[] = {
      {"altimeter 0..9", 1, {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}, 3, 108, 38},
      {"airspeed 0..450",
       3,
       {"0", "50", "100", "150", "200", "250", "300", "350", "400", "450"},
       9,
       315,
       32},
      {"vertical speed -5..5",
       4,
       {"-5", "-4", "-3", "-2", "-1", "0", "1", "2", "3", "4", "5"},
       5,
       270,
       35},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    DrawGauge(5);
    // Tracing starts only after the preparing draw and stops right after the measured one, so the
    // log holds this gauge's numbers alone.
    TextTraceOn = true;
    TextTraceLog.clear();
    DrawGauge(r.kind);
    TextTraceOn = false;
    ASSERT_EQ(TextTraceLog.size(), r.texts.size());
    for (size_t k = 0; k < r.texts.size(); ++k) EXPECT_EQ(TextTraceLog[k].text, r.texts[k]);
    const auto& e = TextTraceLog[r.probe];
    const double n = e.text.size();
    // The trace gives the text's start, so half its width is added: at size 10 a character counts
    // 10 / 2.3, and 450 is moved by 1.5 x 4.35 = 6.52. The result is relative to the gauge centre.
    EXPECT_NEAR(e.x + (n / 2) * 10 / 2.3, r.radius * std::sin(Rad(r.angle)), 1e-4);
    EXPECT_NEAR(e.y + 10 / 3.5, r.radius * std::cos(Rad(r.angle)), 1e-4);
    EXPECT_EQ(e.size, 10);
  }
}

TEST_F(Instrument, HeadingCardsTurnOppositeWays) {
  AcftHdg = 30;
  DrawGauge(5);
  // Kind 2 turns the card anticlockwise: the 30-degree tick stands at the
  // top, drawn light grey on the dark face.
  const auto card = vt::test::SegmentsOf(DrawGauge(2));
  bool topTick = false;
  // The tick looked for runs from radius 48 in to 43 straight above the centre, where a mark at 30
  // lands once the card has turned back by 30.
  for (const auto& s : card)
    if (std::fabs(s.x1 - kGx) < 1e-3 && std::fabs(s.y1 - (kGy + 48)) < 1e-3 &&
        std::fabs(s.y2 - (kGy + 43)) < 1e-3) {
      topTick = true;
      EXPECT_FLOAT_EQ(s.color.r, 0.9f);
    }
  EXPECT_TRUE(topTick);

  // Kind 14 turns it clockwise and the wind pointer with it.
  WindDirNow = 90;
  WindSpeedNow = 10;
  auto items = DrawGauge(14);
  auto tips = TipsAt(items, 46);
  ASSERT_EQ(tips.size(), 1u);
  // The wind direction 90 and the heading 30 add up, because this card turns clockwise.
  ExpectAngle(tips[0], 120);
  // Four fixed yellow marks (the top one twice) from radius 50 to 42.
  std::vector<double> marks;
  for (const auto& s : vt::test::SegmentsOf(items))
    if (s.color.r == 1 && s.color.g == 1 && s.color.b == 0) {
      EXPECT_NEAR(std::hypot(s.x1 - kGx, s.y1 - kGy), 50, 1e-3);
      EXPECT_NEAR(std::hypot(s.x2 - kGx, s.y2 - kGy), 42, 1e-3);
      marks.push_back(std::atan2(s.x1 - kGx, s.y1 - kGy) * 180 / M_PI);
    }
  ASSERT_EQ(marks.size(), 5u);
  // The fifth mark is expected at 360, which ExpectAngle treats as the top again.
  for (size_t k = 0; k < 5; ++k) ExpectAngle(marks[k], 90.0 * k);

  WindSpeedNow = 0;  // calm: no pointer, the marks stay
  items = DrawGauge(14);
  EXPECT_TRUE(TipsAt(items, 46).empty());
  EXPECT_EQ(MatrixDepth, 0);
}

}  // namespace
