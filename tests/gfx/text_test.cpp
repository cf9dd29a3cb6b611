// glgText, gllText and glTextCenter on real glyph lists.
#include "app/gfx/text.h"

#include "app/gfx/colors_matrix.h"
#include "tests/gfx/text_fixture.h"
#include "app/core/settings_state.h"
#include "app/gfx/gfx_state.h"

namespace {

using vt::test::FeedbackItem;
using vt::test::LinesOf;
using vt::test::PolygonsOf;
using vt::test::ReadGlyphDesign;

// Runs one text call through GL feedback and then reads the state it left, so a test can check the
// passes drawn and their side effects together. The glyph lists come from the base fixture, which
// compiles them once per suite.
class Text : public vt::test::TextTest {
 protected:
  // Polygons and line segments of one drawing, and the state it left.
  struct Drawn {
    size_t polygons = 0, lines = 0;
    int base = -1;
    float width = -1;
    int polygonMode = -1;
  };
  // The width is set to 7 first, a value the text procedures don't leave themselves in these
  // tests: reading 7 afterwards means the call left the width alone. The state is queried after
  // the capture, so it is what a caller would inherit.
  Drawn DrawCounted(const std::function<void()>& draw) {
    glLineWidth(7);
    const auto items = gl().CaptureFeedback(draw);
    GLint mode[2];
    glGetIntegerv(GL_POLYGON_MODE, mode);
    // The values fill Drawn by position, so their order must follow its fields. mode[0] is the
    // front-face polygon mode.
    return {PolygonsOf(items).size(), LinesOf(items).size(), ListBase(), LineWidth(), mode[0]};
  }
};

TEST_F(Text, SmoothingPassesOfGlgText) {
  // Reference counts from the glyph lists themselves: "AB" filled, its
  // outlines, and the edges of its triangles.
  auto callLists = [](GLuint base) {
    // GL adds the base to each byte: 'A' is 65, so base 1000 calls list 1065 and base 2000 its
    // outline, 2065. The fixture compiled both sets from character 32 on. The base outlives the
    // call, hence the reset to 0.
    glListBase(base);
    glCallLists(2, GL_UNSIGNED_BYTE, "AB");
    glListBase(0);
  };
  const size_t triangles = PolygonsOf(gl().CaptureFeedback([&] { callLists(1000); })).size();
  const size_t outline = LinesOf(gl().CaptureFeedback([&] { callLists(2000); })).size();
  ASSERT_GT(triangles, 0u);
  ASSERT_GT(outline, 0u);

  // Setting 2 keeps the fill and draws its triangles again as edges, three segments each, which
  // gives 3 * triangles. Settings 1 and 2 leave their own line width behind; setting 0 keeps the
  // caller's 7.
  struct Row {
    const char* name;
    int16_t smooth;
    size_t polygons, lines;
    float widthAfter;
  };
  const Row rows[] = {
      {"0: filled only", 0, triangles, 0, 7},
      {"1: outlines over the fill", 1, triangles, outline, 1},
      {"2: triangle edges as thin lines", 2, triangles, 3 * triangles, 0.1f},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Settings.FontSmooth = r.smooth;
    const auto d = DrawCounted([] { glgText("AB", 10, 20, 0, 8); });
    EXPECT_EQ(d.polygons, r.polygons);
    EXPECT_EQ(d.lines, r.lines);
    EXPECT_EQ(d.base, 0);
    EXPECT_FLOAT_EQ(d.width, r.widthAfter);
    EXPECT_EQ(d.polygonMode, GL_FILL);
    // Both the program's own depth count and GL's modelview stack must be back at their resting
    // values, so each push had its pop in every smoothing setting.
    EXPECT_EQ(MatrixDepth, 0);
    EXPECT_EQ(vt::test::GlModelviewDepth(), 1);
  }
}

TEST_F(Text, GlgTextPlacesTheTextAtItsPointAndSize) {
  glgText("AB", 10, 20, 0, 8);
  ASSERT_EQ(TextTraceLog.size(), 1u);
  const auto& e = TextTraceLog[0];
  EXPECT_EQ(e.proc, "glgText");
  EXPECT_EQ(e.text, "AB");
  EXPECT_EQ(e.x, 10);
  EXPECT_EQ(e.y, 20);
  EXPECT_EQ(e.size, 8);
  // Window position and em size equal the arguments because the test frame maps one unit to one
  // pixel.
  EXPECT_NEAR(e.winX, 10, 1e-4);
  EXPECT_NEAR(e.winY, 20, 1e-4);
  EXPECT_NEAR(e.winEm, 8, 1e-4);
  // The first glyph's ink starts at its left side bearing.
  const auto a = ReadGlyphDesign(vt::test::kDisplayFontFile, U'A');
  EXPECT_NEAR(MinPolygonX(gl().CaptureFeedback([] { glgText("AB", 10, 20, 0, 8); })),
              10 + 8 * a.xMin, 1e-3);
}

// Glyph metrics are in em and the size is 100, so 0.01 em is one pixel. The probes sit on stems or
// outside the letters, so the crossbar of the H does not affect them.
TEST_F(Text, HHInkWhereTheStemsBelong) {
  const auto h = ReadGlyphDesign(vt::test::kDisplayFontFile, U'H');
  glColor3f(1, 1, 1);
  glgText("HH", 10, 100, 0, 100);
  const int mid = int(100 + 100 * h.yMax / 2);
  struct Probe {
    const char* name;
    double x;
    bool ink;
  };
  const double stem = 0.05;  // em inside the stem from the glyph's left edge
  const Probe probes[] = {
      {"first H, left stem", h.xMin + stem, true},
      {"first H, right stem", h.xMax - stem, true},
      {"left of the first H", h.xMin - 0.03, false},
      {"second H starts at the advance", h.advance + h.xMin + stem, true},
      {"gap between the two", h.xMax + (h.advance - h.xMax + h.xMin) / 2, false},
  };
  for (const auto& p : probes) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(gl().ReadPixel(int(10 + 100 * p.x), mid).r > 0.5f, p.ink);
  }
}

TEST_F(Text, BlankTextsChangeNothing) {
  for (const char* t : {"", "   "}) {
    SCOPED_TRACE(std::string("'") + t + "'");
    // Marker values: a call that draws puts the list base back to 0, not 33, so finding 33 and the
    // 0x5A codes intact shows that blank text returned before touching either.
    glListBase(33);
    TextCodes.fill(0x5A);
    const auto d = DrawCounted([&] {
      glgText(t, 10, 20, 0, 8);
      glTextCenter(t, 10, 20, 0, 8);
      gllText(t, 10, 20, 0, 8, 0);
    });
    EXPECT_EQ(d.polygons + d.lines, 0u);
    EXPECT_EQ(d.base, 33);
    EXPECT_EQ(d.width, 7);
    EXPECT_EQ(TextCodes[1], 0x5A);
    EXPECT_TRUE(TextTraceLog.empty());
  }
  glListBase(0);
}

// Both number overloads must yield the same string: no trailing ".0", and no zero before the
// point, so 0.5 becomes ".5".
TEST_F(Text, NumbersAreDrawnInTheirPlainForm) {
  struct Row {
    double v;
    const char* text;
  };
  const Row rows[] = {
      {250, "250"}, {3.0, "3"}, {-5, "-5"}, {0.5, ".5"}, {1.0 / 3, ".333333333333333"}};
  for (const auto& r : rows) {
    TextTraceLog.clear();
    glgText(r.v, 0, 0, 0, 8);
    glTextCenter(r.v, 0, 0, 0, 8);
    ASSERT_EQ(TextTraceLog.size(), 2u);
    EXPECT_EQ(TextTraceLog[0].text, r.text);
    EXPECT_EQ(TextTraceLog[1].text, r.text);
  }
}

TEST_F(Text, CodesWithoutListsNeitherDrawNorAdvance) {
  // 0xE9 (e acute) lies above 201 and 0x07 below 32: "A" then "B" directly.
  auto polys = [&](const char* t) {
    return PolygonsOf(gl().CaptureFeedback([&] { glgText(t, 10, 20, 0, 8); }));
  };
  const auto plain = polys("AB");
  // The literal is split before B because a hex escape takes in every hex digit after it: "\x07B"
  // would be the single character 0x7B.
  const auto skipped = polys(
      "A\xE9\x07"
      "B");
  ASSERT_EQ(plain.size(), skipped.size());
  // Equal vertices, not just equal counts, show that the skipped codes did not push B to the
  // right.
  for (size_t i = 0; i < plain.size(); ++i)
    for (size_t k = 0; k < plain[i].v.size(); ++k) {
      EXPECT_FLOAT_EQ(plain[i].v[k].x, skipped[i].v[k].x);
      EXPECT_FLOAT_EQ(plain[i].v[k].y, skipped[i].v[k].y);
    }
}

TEST_F(Text, LongTextsAreCutToTheBuffer) {
  // 'I' is one rectangle; drawn small so 450 of them stay in the window.
  const size_t perGlyph =
      PolygonsOf(gl().CaptureFeedback([] { glgText("I", 0, 10, 0, 1); })).size();
  struct Row {
    const char* name;
    size_t length, drawn;
  };
  const Row rows[] = {{"400 drawn whole", 400, 400}, {"450 cut to 400", 450, 400}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const std::string text(r.length, 'I');
    const auto items = gl().CaptureFeedback([&] {
      TextTraceLog.clear();  // the capture may draw again into a larger buffer
      glgText(text, 0, 10, 0, 0.5);
    });
    // Feedback drops primitives clipped away entirely, so this product holds only while the whole
    // line stays in view.
    EXPECT_EQ(PolygonsOf(items).size(), perGlyph * r.drawn);
    ASSERT_EQ(TextTraceLog.size(), 1u);
    EXPECT_EQ(TextTraceLog[0].text.size(), r.drawn);
  }
}

// The outline-only flag removes the fill but adds no lines; those come from FontSmooth. Flag 1
// with smoothing 0 therefore draws nothing.
TEST_F(Text, ConsoleTextOutlineOnly) {
  struct Row {
    const char* name;
    int16_t outlineOnly, smooth;
    bool polygons, lines;
    int base;
  };
  const Row rows[] = {
      {"filled, no smoothing", 0, 0, true, false, 0},
      {"outline only, no smoothing: nothing", 1, 0, false, false, 0},
      {"outline only, outlines", 1, 1, false, true, 0},
      {"outline only, triangle edges", 1, 2, false, true, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Settings.FontSmooth = r.smooth;
    const auto d = DrawCounted([&] { gllText("W", 10, 20, 0, 8, r.outlineOnly); });
    EXPECT_EQ(d.polygons > 0, r.polygons);
    EXPECT_EQ(d.lines > 0, r.lines);
    EXPECT_EQ(d.base, r.base);
    EXPECT_EQ(MatrixDepth, 0);
  }
}

// Each character is taken as size / 2.3 wide whatever its glyph, so "ii" and "WW" start at the
// same x. At size 12 two characters start 12 / 2.3 = 5.22 left of the centre, and the three of " 5
// " start 7.83 left. The baseline drops by size / 3.5.
TEST_F(Text, CentredTextStartsHalfItsAssumedWidthLeft) {
  struct Row {
    const char* name;
    const char* text;
    float x, y;
    double size;
    double startX, startY;
  };
  const Row rows[] = {
      {"the number 3", "3", 100, 38, 10, 100 - 10 / 4.6, 38 - 10 / 3.5},
      {"two narrow characters", "ii", 100, 50, 12, 100 - 12 / 2.3, 50 - 12 / 3.5},
      {"two wide characters", "WW", 100, 50, 12, 100 - 12 / 2.3, 50 - 12 / 3.5},
      {"blanks count", " 5 ", 100, 50, 12, 100 - 1.5 * 12 / 2.3, 50 - 12 / 3.5},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    TextTraceLog.clear();
    glTextCenter(r.text, r.x, r.y, 0, r.size);
    ASSERT_EQ(TextTraceLog.size(), 1u);
    const auto& e = TextTraceLog[0];
    EXPECT_NEAR(e.x, r.startX, 1e-5);
    EXPECT_NEAR(e.y, r.startY, 1e-5);
    EXPECT_NEAR(e.winX, r.startX, 1e-3);  // within a pixel, and well within
    EXPECT_NEAR(e.winEm, r.size, 1e-4);
  }
  // A worked example: the digit 3 at (0, 38), size 10.
  TextTraceLog.clear();
  glTextCenter(3.0, 0, 38, 0, 10);
  EXPECT_NEAR(TextTraceLog.at(0).x, -2.1739130, 1e-6);
  EXPECT_NEAR(TextTraceLog.at(0).y, 35.1428571, 1e-5);
}

// Setting 2 leaves width 0.2 here, against 0.1 after glgText.
TEST_F(Text, CentredTextSmoothingPassesAndErrorPoll) {
  struct Row {
    int16_t smooth;
    bool lines;
    float widthAfter;
  };
  const Row rows[] = {{0, false, 7}, {1, true, 1}, {2, true, 0.2f}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.smooth);
    Settings.FontSmooth = r.smooth;
    const auto d = DrawCounted([] { glTextCenter("OK", 100, 100, 0, 10); });
    EXPECT_GT(d.polygons, 0u);
    EXPECT_EQ(d.lines > 0, r.lines);
    EXPECT_EQ(d.base, 0);
    EXPECT_FLOAT_EQ(d.width, r.widthAfter);
    EXPECT_EQ(d.polygonMode, GL_FILL);
    EXPECT_EQ(MatrixDepth, 0);
  }
  // glEnable rejects the value and GL holds the error until it is fetched, so the drain below
  // comes back empty only if glTextCenter fetched it first.
  glEnable(0x1234);  // a pending error is polled away at the end
  glTextCenter("X", 100, 100, 0, 10);
  EXPECT_TRUE(vt::test::GlHarness::DrainErrors().empty());
}

TEST_F(Text, TextTakesTheCurrentColourAndFrame) {
  ColorAmber();
  glPushMatrix();
  glTranslatef(128, 128, 0);
  // The last transform applies first: the point turns from (x, y) to (-y, x), then moves by 128.
  // So (-4.35, 44.29) lands at (83.71, 123.65), and the em size stays 20.
  glRotatef(90, 0, 0, 1);  // a gauge turns its frame before labelling
  glTextCenter("8", 0, 50, 0, 20);
  glPopMatrix();
  ASSERT_EQ(TextTraceLog.size(), 1u);
  const auto& e = TextTraceLog[0];
  EXPECT_NEAR(e.color[0], 1, 1e-6);
  EXPECT_NEAR(e.color[1], 0.6, 1e-6);
  // (tx, ty) = (-4.35, 44.29) turned a quarter left about (128, 128).
  EXPECT_NEAR(e.winX, 128 - (50 - 20 / 3.5), 1e-3);
  EXPECT_NEAR(e.winY, 128 - 20 / 4.6, 1e-3);
  EXPECT_NEAR(e.winEm, 20, 1e-4);
}

}  // namespace
