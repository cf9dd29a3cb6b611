/*
 * Draws buttons, frames, tank labels and an immediate message into a test GL context and checks
 * their geometry, colours and what they leave behind. Shapes go through Capture, whose feedback
 * items are reduced to a bounding box, the colours at a corner or a list of segments. Text is read
 * from TextTraceLog, which the tests fill by switching TextTraceOn on around the call. The drawing
 * depends on globals such as ThreeDButton and WeightKG, so SetUp gives them a fixed start and
 * single tests change them before drawing.
 */
#include "app/gfx/tiles.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/core/settings_state.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/fuel_state.h"
#include "tests/gfx/symbol_test_support.h"
#include "tests/support/gl_fixture.h"

namespace {

using vt::test::FeedbackItem;
using vt::test::GlFloat;
using vt::test::Rgba;
using vt::test::Segment;

struct Box {
  float x0, y0, x1, y1;
};

class Tiles : public vt::test::GlTest {
 protected:
  // As a member it is constructed before SetUp changes the globals and destroyed after TearDown,
  // so it spans the whole test.
  vt::test::SharedStateGuard restore_;
  void SetUp() override {
    GlTest::SetUp();
    ThreeDButton = true;
    WeightKG = false;
    Settings.FontSmooth = 0;
  }
  void TearDown() override { GfxCallbacks().SwapMainBuffers = nullptr; }

  std::vector<FeedbackItem> Capture(const std::function<void()>& draw) {
    return gl().CaptureFeedback(draw);
  }
  // Bounding box of all polygon vertices.
  static Box PolygonBox(const std::vector<FeedbackItem>& items) {
    // Starts inside out, so the first vertex sets all four sides. With no polygons the box stays
    // inverted and fails any comparison in ExpectBox.
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (const auto& p : vt::test::PolygonsOf(items))
      for (const auto& v : p.v) {
        b.x0 = std::min(b.x0, v.x);
        b.y0 = std::min(b.y0, v.y);
        b.x1 = std::max(b.x1, v.x);
        b.y1 = std::max(b.y1, v.y);
      }
    return b;
  }
  // The colours polygon vertices carry at (x, y).
  static std::vector<Rgba> ColoursAt(const std::vector<FeedbackItem>& items, float x, float y) {
    // Where several polygons share a corner, each adds its own colour; an empty result means no
    // vertex lies there.
    std::vector<Rgba> out;
    for (const auto& p : vt::test::PolygonsOf(items))
      for (const auto& v : p.v)
        if (std::fabs(v.x - x) < 1e-3 && std::fabs(v.y - y) < 1e-3) out.push_back(v.color);
    return out;
  }
  // True if one colour matches in all four components; other colours in the list do not matter.
  static bool Has(const std::vector<Rgba>& cs, Rgba c) {
    return std::any_of(cs.begin(), cs.end(), [&](const Rgba& k) {
      return std::fabs(k.r - c.r) < 1e-6 && std::fabs(k.g - c.g) < 1e-6 &&
             std::fabs(k.b - c.b) < 1e-6 && std::fabs(k.a - c.a) < 1e-6;
    });
  }
  static void ExpectBox(const Box& b, Box want) {
    EXPECT_NEAR(b.x0, want.x0, 1e-3);
    EXPECT_NEAR(b.y0, want.y0, 1e-3);
    EXPECT_NEAR(b.x1, want.x1, 1e-3);
    EXPECT_NEAR(b.y1, want.y1, 1e-3);
  }
  static Rgba Current() {
    Rgba c;
    // GL writes four floats from c.r onwards, so this relies on r, g, b and a lying next to each
    // other in that order.
    glGetFloatv(GL_CURRENT_COLOR, &c.r);
    return c;
  }
};

TEST_F(Tiles, ShadeIsHalfRedHalfGreenFullBlue) {
  struct Row {
    double level, alpha;
    Rgba colour;
    double alphaAfter;
  };
  // Level 0.4 gives 0.4 / 2 = 0.2 for red and green and 0.4 for blue. An alpha of 0 is replaced by
  // 0.95, which is also written back to the caller; 0.5 is kept.
  const Row rows[] = {{0.4, 0, {0.2f, 0.2f, 0.4f, 0.95f}, 0.95},
                      {0.4, 0.5, {0.2f, 0.2f, 0.4f, 0.5f}, 0.5},
                      {0.2, 0, {0.1f, 0.1f, 0.2f, 0.95f}, 0.95}};
  for (const Row& r : rows) {
    double alpha = r.alpha;
    glCS(r.level, alpha);
    EXPECT_TRUE(Has({Current()}, r.colour)) << r.level << " " << r.alpha;
    EXPECT_EQ(alpha, r.alphaAfter);
  }
}

TEST_F(Tiles, TileFormsPlaceAndSizeTheTile) {
  ThreeDButton = false;
  struct Row {
    const char* name;
    double a, b, c, d;
    int16_t e;
    Box want;  // window pixels; the tile is drawn after a translation to (128, 64)
  };
  // Centred, the first two numbers are half sizes: 128 - 90 = 38 to 128 + 90 = 218. In the corner
  // form the tile starts at 128 - 20 = 108 and 64 + 40 = 104, and extends by the differences |20 +
  // 20| = 40 and |1 - 40| = 39 to 148 and 143.
  const Row rows[] = {
      {"centred 180 x 28", 90, 14, 2, 0, 0, {38, 50, 218, 78}},
      {"corner form, yes/no button", -20, 40, 20, 1, 2, {108, 104, 148, 143}},
      // (c, d) gives the size only: the tile still starts at (a, b).
      {"corner form, corners swapped", 20, 1, -20, 40, 2, {148, 65, 188, 104}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const auto items = Capture([&] {
      double state = 0;
      glTranslatef(128, 64, 0);
      glTile(r.a, r.b, r.c, r.d, r.e, state);
      glBegin(GL_POINTS);  // where the caller's origin is afterwards
      glVertex2f(0, 0);
      glEnd();
      // Takes back the translation, which would otherwise add up if the capture runs this function
      // again.
      glLoadIdentity();
    });
    ExpectBox(PolygonBox(items), r.want);
    const auto pts = std::find_if(items.begin(), items.end(), [](const FeedbackItem& i) {
      return i.kind == FeedbackItem::kPoint;
    });
    ASSERT_NE(pts, items.end());
    EXPECT_EQ(pts->v[0].x, 128);  // the corner form's translation does not outlive the call
    EXPECT_EQ(pts->v[0].y, 64);
    // The flat outline: the rectangle twice, once from each pair of corners.
    const auto segs = vt::test::SegmentsOf(items);
    // Segments 0 to 3 form the loop that starts at the top left, 4 to 7 the one that starts at the
    // bottom right.
    ASSERT_EQ(segs.size(), 8u);
    EXPECT_NEAR(segs[0].x1, r.want.x0, 1e-3);
    EXPECT_NEAR(segs[0].y1, r.want.y1, 1e-3);
    EXPECT_NEAR(segs[4].x1, r.want.x1, 1e-3);
    EXPECT_NEAR(segs[4].y1, r.want.y0, 1e-3);
  }
  EXPECT_EQ(vt::test::GlModelviewDepth(), 1);
}

TEST_F(Tiles, BevelledTileIsLitFromTheTopLeft) {
  const auto items = Capture([] {
    double state = 0;
    glTranslatef(128, 128, 0);
    glTile(50, 20, 5, 0, 0, state);
    glLoadIdentity();
  });
  ExpectBox(PolygonBox(items), {78, 108, 178, 148});
  // These are the shades of levels 0.2, 0.4 and 0 as glCS mixes them, with its default alpha.
  const Rgba face{0.1f, 0.1f, 0.2f, 0.95f}, lit{0.2f, 0.2f, 0.4f, 0.95f}, shadow{0, 0, 0, 0.95f};
  struct Row {
    const char* name;
    float x, y;
    bool lit, shadow;  // outer shades met at this corner
  };
  const Row rows[] = {
      {"top left: lit by both bevels", 78, 148, true, false},
      {"top right: lit top, shadowed right", 178, 148, true, true},
      {"bottom left: lit left, shadowed bottom", 78, 108, true, true},
      {"bottom right: shadow only", 178, 108, false, true},
      {"inner corner: face shade only", 173, 143, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const auto cs = ColoursAt(items, r.x, r.y);
    // Has finds nothing in an empty list, so without this the rows that expect a shade to be
    // absent would pass with no vertex there at all.
    ASSERT_FALSE(cs.empty());
    EXPECT_EQ(Has(cs, lit), r.lit);
    EXPECT_EQ(Has(cs, shadow), r.shadow);
  }
  // The bevel is 5 wide, so the face's top right corner is at 178 - 5 = 173 and 148 - 5 = 143.
  EXPECT_TRUE(Has(ColoursAt(items, 173, 143), face));
  EXPECT_TRUE(vt::test::SegmentsOf(items).empty());
  EXPECT_EQ(GlFloat(GL_LINE_WIDTH), 1);
}

TEST_F(Tiles, TileStateChoosesTheFill) {
  struct Row {
    const char* name;
    bool threeD;
    double state;
    Rgba fill;  // the colour of the centre of the tile
    double stateAfter;
  };
  // State 0.1 overrides the bevel and is set to 0 in the caller's variable, so the highlight lasts
  // for one drawing. State 2 is kept, and changes the fill only when the tile is flat.
  const Row rows[] = {
      {"highlight forces flat green and resets", true, 0.1, {0, 0.9f, 0, 0.8f}, 0},
      {"state 2 bevelled: the normal face", true, 2.0, {0.1f, 0.1f, 0.2f, 0.95f}, 2.0},
      {"state 2 flat: darker green", false, 2.0, {0, 0.6f, 0, 0.8f}, 2.0},
      {"state 0 flat: translucent black", false, 0, {0, 0, 0, 0.8f}, 0},
      {"state -1 flat: as 0", false, -1, {0, 0, 0, 0.8f}, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ThreeDButton = r.threeD;
    gl().Clear(1, 1, 1, 1);
    double state = r.state;
    glTranslatef(128, 128, 0);
    glTile(40, 20, 4, 0, 0, state);
    glLoadIdentity();
    EXPECT_EQ(state, r.stateAfter);
    const Rgba px = gl().ReadPixel(128, 128);
    // The fills carry alpha 0.8 or 0.95 but are expected unmixed: blended over the white ground, a
    // red of 0 at alpha 0.8 would read 0.2. Alpha itself is not compared.
    EXPECT_NEAR(px.r, r.fill.r, 0.01);
    EXPECT_NEAR(px.g, r.fill.g, 0.01);
    EXPECT_NEAR(px.b, r.fill.b, 0.01);
  }
}

TEST_F(Tiles, BoxIsOneLoopInCornerOrder) {
  const auto segs = vt::test::SegmentsOf(Capture([] { glBox(10, 20, 110, 70); }));
  const float want[4][2] = {{10, 20}, {10, 70}, {110, 70}, {110, 20}};
  ASSERT_EQ(segs.size(), 4u);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(segs[k].x1, want[k][0]);
    EXPECT_EQ(segs[k].y1, want[k][1]);
    // The index wraps round, so the fourth segment has to return to (10, 20): a closed loop, not
    // an open strip.
    EXPECT_EQ(segs[k].x2, want[(k + 1) % 4][0]);
    EXPECT_EQ(segs[k].y2, want[(k + 1) % 4][1]);
  }
}

TEST_F(Tiles, TankBoxShowsCapacityAndName) {
  TankCapacity[3] = 1000;
  TankNames[3] = "LEFT AUX";
  struct Row {
    const char* name;
    bool kg;
    double capacity;
    std::string text;
  };
  // 1000 pounds are about 453.6 kg and show as 453; 99.99 shows as 99. Decimals are cut off, not
  // rounded.
  const Row rows[] = {{"pounds", false, 1000, "1000"},
                      {"kilograms rounded down", true, 1000, "453"},
                      {"fraction cut", false, 99.99, "99"}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    WeightKG = r.kg;
    TankCapacity[3] = r.capacity;
    TextTraceOn = true;
    TextTraceLog.clear();
    const auto items = Capture([] { glTankText(3, 100, 100, 0, 12); });
    TextTraceOn = false;
    // The box reaches 22 left and 24 right of the point, 17 below and 8 above it, whatever the
    // length of the number.
    ExpectBox(PolygonBox(items), {78, 83, 124, 108});
    ASSERT_EQ(TextTraceLog.size(), 2u);
    const auto& cap = TextTraceLog[0];
    EXPECT_EQ(cap.text, r.text);
    // Centred by an estimated character width of 12 / 2.3, about 5.2: the four digits of "1000"
    // start at 89.6, the two of "99" at 94.8.
    EXPECT_NEAR(cap.x, 100 - (r.text.size() / 2.0) * 12 / 2.3, 1e-4);
    EXPECT_NEAR(cap.y, 100 - 12 / 3.5, 1e-4);
    EXPECT_FLOAT_EQ(cap.color[0], 0.9f);
    const auto& name = TextTraceLog[1];
    EXPECT_EQ(name.text, "LEFT AUX");
    EXPECT_EQ(name.size, 9);
    EXPECT_NEAR(name.y, 88 - 9 / 3.5, 1e-4);
    EXPECT_TRUE(Has({Rgba{name.color[0], name.color[1], name.color[2], 1}}, {0, 0.7f, 1, 1}));
  }
  // Drawn once more outside the capture to look at the state left behind: line width 2 and the
  // colour of the name, which is drawn last.
  glTankText(3, 100, 100, 0, 12);
  EXPECT_EQ(GlFloat(GL_LINE_WIDTH), 2);
  EXPECT_TRUE(Has({Current()}, {0, 0.7f, 1, 1}));
  EXPECT_EQ(vt::test::GlModelviewDepth(), 1);
}

TEST_F(Tiles, TankOutsideTheTablesDrawsNothing) {
  // One index below the tables and one above them; neither may lead to a box or a text.
  for (int tank : {-1, 21}) {
    EXPECT_TRUE(Capture([&] { glTankText(tank, 100, 100, 0, 12); }).empty()) << tank;
  }
}

TEST_F(Tiles, OldTileFaceIsBlueOrGrey) {
  struct Row {
    const char* name;
    // A whole number, so the 0.1 that highlights a tile in glTile cannot be passed here; 1 gives
    // the ordinary blue face.
    int16_t state;
    Rgba topRight, topLeft;
  };
  const Row rows[] = {{"blue", 0, {0.2f, 0.3f, 0.7f, 1}, {0.6f, 0.7f, 1, 1}},
                      {"grey for -2", -2, {0.2f, 0.2f, 0.2f, 1}, {0.1f, 0.1f, 0.1f, 1}},
                      {"0.1 means nothing here", 1, {0.2f, 0.3f, 0.7f, 1}, {0.6f, 0.7f, 1, 1}}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    const auto items = Capture([&] {
      glTranslatef(128, 128, 0);
      oldglTile(50, 20, 5, 0, 0, r.state);
      glLoadIdentity();
    });
    EXPECT_TRUE(Has(ColoursAt(items, 178, 148), r.topRight));
    EXPECT_TRUE(Has(ColoursAt(items, 78, 148), r.topLeft));
    EXPECT_TRUE(Has(ColoursAt(items, 78, 108), {0, 0, 0, 1}));
  }
  ThreeDButton = false;
  const auto flat = Capture([] {
    glTranslatef(128, 128, 0);
    oldglTile(50, 20, 5, 0, 0, 0);
    glLoadIdentity();
  });
  ExpectBox(PolygonBox(flat), {78, 108, 178, 148});
  const auto segs = vt::test::SegmentsOf(flat);
  // One loop of four sides, where the flat form of glTile draws its rectangle twice.
  ASSERT_EQ(segs.size(), 4u);
  EXPECT_NEAR(segs[0].color.r, 0.9f, 1e-6);
}

// At namespace scope, so the swap callback can count without capturing anything.
int g_swaps = 0;

TEST_F(Tiles, SmashTextShowsAtOnce) {
  g_swaps = 0;
  GfxCallbacks().SwapMainBuffers = [] { ++g_swaps; };
  TextTraceOn = true;
  TextTraceLog.clear();
  // An offset the call has to discard: the message starts from the identity matrix, so no trace of
  // the 5 may remain in the matrix read below.
  glTranslatef(5, 5, 5);
  glSmashText("LOADING", 10, 20);
  TextTraceOn = false;
  EXPECT_EQ(g_swaps, 1);
  ASSERT_EQ(TextTraceLog.size(), 1u);
  EXPECT_EQ(TextTraceLog[0].proc, "glgText");
  EXPECT_EQ(TextTraceLog[0].x, -30);
  EXPECT_EQ(TextTraceLog[0].y, -80);
  EXPECT_EQ(TextTraceLog[0].size, 10);
  EXPECT_EQ(TextTraceLog[0].color[1], 1);  // green
  float mv[16];
  // GL stores matrices by column, so elements 12 and 14 are the x and z parts of the translation.
  glGetFloatv(GL_MODELVIEW_MATRIX, mv);  // identity, moved 300 back
  EXPECT_EQ(mv[12], 0);
  EXPECT_EQ(mv[14], -300);
  glLoadIdentity();
}

}  // namespace
