// The map labels and caption variants: placement, colours, suppression,
// write-backs and the drawing state they leave.
#include <cmath>

#include "app/core/step_guard.h"
#include "app/gfx/colors_matrix.h"
#include "app/gfx/text.h"
#include "platform/clock.h"
#include "tests/gfx/text_fixture.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/aircraft_state.h"
#include "app/gfx/gfx_state.h"

namespace {

using vt::test::LinesOf;
using vt::test::PolygonsOf;
using vt::test::ReadGlyphDesign;
using Colour = std::array<float, 4>;

constexpr Colour kLightGrey{0.9f, 0.9f, 0.9f, 1}, kYellow{1, 1, 0, 1};

// The tests look at each call from two sides: the primitives GL feedback returns, and
// TextTraceLog, which holds the text, position, size and colour of the runs drawn. The calls read
// process-wide settings, so TearDown clears shared values that would otherwise leak into the next
// test.
class TextVariants : public vt::test::TextTest {
 protected:
  void SetUp() override {
    TextTest::SetUp();
    // Stand-ins for the painter's map-text transform lists.
    CompileScale(6, 20);
    CompileScale(9, 10);
    CompileScale(16, 5);
    InhibitMenus.clear();
    BlinkOn = false;
  }
  void TearDown() override {
    // Deleting lists needs a current GL context, so this comes before the base class's teardown.
    glDeleteLists(6, 1), glDeleteLists(9, 1), glDeleteLists(16, 1);
    InhibitMenus.clear();
    MapLat = MapLon = MapRotation = 0;
    Settings.Zoom = 0;
    ClientWidth = ClientHeight = 0;
    // CaptionColourCodes pins the clock; left so, later tests in the process would go on reading
    // that time.
    plat::SetRealClock();
    TextTest::TearDown();
  }
  // The scale is recorded, not carried out: it multiplies whatever matrix is current when the list
  // is called. Its z factor of 0 flattens everything drawn under it onto one plane.
  static void CompileScale(GLuint list, float s) {
    glNewList(list, GL_COMPILE);
    glScalef(s, s, 0);
    glEndList();
  }
  static void ExpectColour(const Colour& got, const Colour& want) {
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want[k], 1e-6) << "component " << k;
  }
  // Reads the first vertex only, so it suits primitives of a single colour.
  static Colour ColourOf(const vt::test::FeedbackItem& item) {
    const auto& c = item.v[0].color;
    return {c.r, c.g, c.b, c.a};
  }
};

TEST_F(TextVariants, MapLabelAtItsPositionInMinutesOfArc) {
  glTranslatef(50 - 480, 50 - 3000, 0);  // puts (480, 3000) at pixel (50, 50)
  const std::string label = "   EDDF";
  const auto items = gl().CaptureFeedback([&] {
    // Cleared inside the captured function because a capture may run it again; the log then holds
    // the last pass alone and the count of 1 stands.
    TextTraceLog.clear();
    glRotText(label, 50, 8, 0, 1, 0);
  });
  ASSERT_EQ(TextTraceLog.size(), 1u);
  const auto& e = TextTraceLog[0];
  // The third argument becomes x and the second y: 8 * 60 = 480 and 50 * 60 = 3000.
  EXPECT_DOUBLE_EQ(e.x, 480);
  EXPECT_DOUBLE_EQ(e.y, 3000);
  EXPECT_NEAR(e.winX, 50, 1e-3);
  EXPECT_NEAR(e.winEm, 20, 1e-4);  // sized by list 6
  // The letters begin three blank advances right of the point.
  const double start =
      50 + 20 * (3 * Adv(' ') + ReadGlyphDesign(vt::test::kDisplayFontFile, U'E').xMin);
  // xMin adds the gap between the pen position and the leftmost outline of the E, since the
  // polygons show the drawn shape and not the advance box.
  EXPECT_NEAR(MinPolygonX(items), start, 1e-3);
  EXPECT_TRUE(LinesOf(items).empty());
  // Without smoothing the label leaves list base 1000; with the outlines of smoothing 1, the next
  // test finds 2000.
  EXPECT_EQ(ListBase(), 1000);
  EXPECT_EQ(MatrixDepth, 0);
}

TEST_F(TextVariants, MapLabelScaleAngleAndGreyOutlines) {
  // Latitude 1 and longitude 1 both become 60 minutes, so this shift puts the label's point at
  // pixel (128, 128).
  glTranslatef(128 - 60, 128 - 60, 0);
  Settings.FontSmooth = 1;
  ColorGreen();
  const auto items = gl().CaptureFeedback([] {
    TextTraceLog.clear();
    glRotText("N", 1, 1, 2, 0, 90);
  });
  ASSERT_EQ(TextTraceLog.size(), 1u);
  // The scale of 0 in the test above still gave 20, so 0 counts as 1 there, while 2 doubles the
  // size here.
  EXPECT_NEAR(TextTraceLog[0].winEm, 40, 1e-3);  // scale 2 times list 6
  // Turned a quarter left: the glyph lies left of the point.
  float maxX = -1e9f;
  for (const auto& p : PolygonsOf(items))
    for (const auto& v : p.v) maxX = std::max(maxX, v.x);
  EXPECT_LE(maxX, 128 + 1e-3);
  const auto lines = LinesOf(items);
  ASSERT_FALSE(lines.empty());
  ExpectColour(ColourOf(lines[0]), {0.5f, 0.5f, 0.5f, 1});
  ExpectColour(ColourOf(PolygonsOf(items)[0]), {0, 1, 0, 1});
  EXPECT_FLOAT_EQ(LineWidth(), 0.3f);
  EXPECT_EQ(ListBase(), 2000);
}

TEST_F(TextVariants, CaptionColourCodes) {
  plat::SetVirtualClock({2026, 6, 1, 12, 0, 0, 250});  // 0.25 s into a second
  struct Row {
    const char* name;
    // A double, so that a fraction such as 1.5 can be shown to match no code instead of being
    // rounded to a neighbour.
    double code;
    bool blink;
    Colour want;
  };
  const Colour caller{0.1f, 0.2f, 0.3f, 1};
  const Row rows[] = {
      {"true flag", -1, false, {0, 1, 0, 1}},
      {"1 green", 1, false, {0, 1, 0, 1}},
      {"2 red", 2, false, {1, 0, 0, 1}},
      {"3 yellow", 3, false, {1, 1, 0, 1}},
      {"4 amber", 4, false, {1, 0.6f, 0, 1}},
      {"5 blink on", 5, true, {1, 0, 0, 1}},
      {"5 blink off", 5, false, kLightGrey},
      {"7 ramps within the second", 7, false, {0.25f, 0.25f, 0, 1}},
      {"8 light grey", 8, false, kLightGrey},
      {"0 keeps the caller's", 0, false, caller},
      {"6 keeps the caller's", 6, false, caller},
      {"10 keeps the caller's", 10, false, caller},
      {"1.5 is no code", 1.5, false, caller},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    BlinkOn = r.blink;
    // Set again for every row, because the previous caption left light grey behind and the rows
    // that keep the caller's colour would then see that.
    glColor4fv(caller.data());
    const auto items = gl().CaptureFeedback([&] { glColText("MAP", 20, 20, 10, r.code); });
    ASSERT_FALSE(PolygonsOf(items).empty());
    ExpectColour(ColourOf(PolygonsOf(items)[0]), r.want);
    // Whatever colour the letters took, the current colour afterwards is light grey, so a caller
    // must set its own again before drawing on.
    ExpectColour(CurrentColour(), kLightGrey);
  }
}

// The caption is looked up inside the setting, not the other way round: "AT" is found in "WEATHER"
// and vanishes, while "FUEL PUMP" is not contained in "WEATHER FUEL" and stays.
TEST_F(TextVariants, InhibitedCaptionsVanish) {
  struct Row {
    const char* name;
    const char* setting;
    const char* caption;
    bool drawn;
  };
  const Row rows[] = {
      {"exact name", "WEATHER FUEL", "FUEL", false},
      {"case does not matter", "weather fuel", "Fuel", false},
      {"nor for accented letters", "m\xC9T\xC9O", "M\xE9t\xE9o", false},
      {"any part of the setting", "WEATHER FUEL", "AT", false},
      {"a name plus a word is drawn", "WEATHER FUEL", "FUEL PUMP", true},
      {"empty setting suppresses nothing", "", "FUEL", true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    InhibitMenus = r.setting;
    std::string caption = r.caption;
    float aspect = 1;
    // Colour and list base get known values before the calls, so that a suppressed caption can be
    // seen to leave both alone.
    glColor3f(0.1f, 0.2f, 0.3f);
    glListBase(0);
    const auto items = gl().CaptureFeedback([&] {
      // A suppressed call empties its argument, so each pass of the capture needs a fresh copy of
      // the caption.
      std::string c = r.caption;
      glColText(c, 20, 20, 10, 2, aspect);
    });
    EXPECT_EQ(!items.empty(), r.drawn);
    glColText(caption, 20, 20, 10, 2, aspect);
    EXPECT_EQ(caption, r.drawn ? r.caption : "");  // emptied in the caller's variable
    if (!r.drawn) {
      // Nothing else changes: not the colour, not the list base.
      ExpectColour(CurrentColour(), {0.1f, 0.2f, 0.3f, 1});
      EXPECT_EQ(ListBase(), 0);
    }
  }
}

TEST_F(TextVariants, CaptionAspectAndSmoothing) {
  glTranslatef(20, 20, 0);
  glScalef(100, 100, 1);  // 0.05 units = 5 pixels
  float aspect = 0;
  std::string caption = "I";
  TextTraceLog.clear();
  glColText(caption, 0, 0, 1, 0, aspect);
  EXPECT_EQ(aspect, 1);  // 0 is taken as 1 and written back
  // Letters are drawn at 0.95 of the size asked for: 0.95 * 1 * 100 pixels per unit = 95.
  EXPECT_NEAR(TextTraceLog.at(0).winEm, 95, 1e-3);
  aspect = 2;
  TextTraceLog.clear();
  glColText("I", 0, 0, 1, 0, aspect);
  EXPECT_NEAR(TextTraceLog.at(0).winEm, 190, 1e-3);  // stretched upwards

  // Smoothing 2: a second fill 0.05 units right and up.
  Settings.FontSmooth = 2;
  const auto polys = PolygonsOf(gl().CaptureFeedback([] { glColText("I", 0, 0, 1, 0); }));
  ASSERT_EQ(polys.size() % 2, 0u);
  // Both fills consist of the same polygons in the same order, so the polygon at half is the
  // shifted twin of polygon 0. The shift is 0.05 * 100 = 5 pixels each way.
  const size_t half = polys.size() / 2;
  EXPECT_NEAR(polys[half].v[0].x - polys[0].v[0].x, 5, 1e-3);
  EXPECT_NEAR(polys[half].v[0].y - polys[0].v[0].y, 5, 1e-3);

  // Smoothing 1 with code 10: dark grey outlines over the caller's fill.
  Settings.FontSmooth = 1;
  ColorSkyBlue();
  const auto items = gl().CaptureFeedback([] { glColText("I", 0, 0, 1, 10); });
  ExpectColour(ColourOf(PolygonsOf(items).at(0)), {0, 0.8f, 1, 1});
  ExpectColour(ColourOf(LinesOf(items).at(0)), {0.2f, 0.2f, 0.2f, 1});
}

TEST_F(TextVariants, MarkedRowColoursAndTheDollarTakesNoRoom) {
  glColText(std::string("x"), 0, 0, 1, 0);  // leave the state of another caption behind
  TextTraceLog.clear();
  glMarkText("AB $CD EF", 20, 100, 20, 2);
  struct Run {
    const char* text;
    // Position in the string passed in, with the dollar sign counted.
    int offset;
    Colour colour;
  };
  // The dollar sits at 3, so "CD" starts at 4 although it is drawn straight after the blank at 2.
  // Its yellow ends at the next blank. Code 2 colours only the first word red; the rest falls back
  // to light grey.
  const Run want[] = {
      {"AB", 0, {1, 0, 0, 1}}, {" ", 2, kLightGrey}, {"CD", 4, kYellow}, {" EF", 6, kLightGrey}};
  ASSERT_EQ(TextTraceLog.size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(want[i].text);
    EXPECT_EQ(TextTraceLog[i].text, want[i].text);
    EXPECT_EQ(TextTraceLog[i].offset, want[i].offset);
    ExpectColour(TextTraceLog[i].color, want[i].colour);
  }
  // "CD" follows the blank directly; the label font at 0.95 * 20.
  const double em = 0.95 * 20;
  EXPECT_NEAR(TextTraceLog[2].winX - TextTraceLog[1].winX, em * Adv(' ', vt::test::kLabelFontFile),
              1e-3);
  // The plain advances of A and B are added up, at 19 pixels per em.
  EXPECT_NEAR(TextTraceLog[1].winX - TextTraceLog[0].winX,
              em * (Adv('A', vt::test::kLabelFontFile) + Adv('B', vt::test::kLabelFontFile)), 1e-3);
  ExpectColour(CurrentColour(), kLightGrey);
  EXPECT_EQ(MatrixDepth, 0);
}

// The angle 90 puts the pair to the right of the origin, as on a compass: from x = 100 the 67
// units lead to 167, while y stays at 128.
TEST_F(TextVariants, PairTextAboutTheOrigin) {
  glTranslatef(100, 128, 0);
  const auto items = gl().CaptureFeedback([] {
    TextTraceLog.clear();
    glPairText("1", "8", 90, 10);
  });
  ASSERT_EQ(TextTraceLog.size(), 1u);
  const auto& e = TextTraceLog[0];
  EXPECT_EQ(e.text, "18");
  // 67 units to the right of the origin, turned a quarter clockwise.
  EXPECT_NEAR(e.winX, 167, 1e-3);
  EXPECT_NEAR(e.winY, 128, 1e-3);
  // The characters' tops point away from the origin: their heights run
  // along +x, their advance down the window.
  const auto one = ReadGlyphDesign(vt::test::kDisplayFontFile, U'1');
  const auto eight = ReadGlyphDesign(vt::test::kDisplayFontFile, U'8');
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f;
  for (const auto& p : PolygonsOf(items))
    for (const auto& v : p.v) {
      minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
      minY = std::min(minY, v.y);
    }
  // After the quarter turn a glyph's height runs along x, so its lowest and highest outlines,
  // times the size 10, set the left and right limits.
  EXPECT_NEAR(minX, 167 + 10 * std::min(one.yMin, eight.yMin), 1e-3);
  EXPECT_NEAR(maxX, 167 + 10 * std::max(one.yMax, eight.yMax), 1e-3);
  // The 8 starts one advance of the 1 further on and reaches xMax beyond that. What is rightwards
  // in the font is downwards here, hence the subtraction.
  EXPECT_NEAR(minY, 128 - 10 * (one.advance + eight.xMax), 1e-3);
  ExpectColour(ColourOf(PolygonsOf(items).at(0)), {1, 1, 1, 1});

  Settings.FontSmooth = 1;
  const auto outlined = gl().CaptureFeedback([] { glPairText("9", "", 0, 10); });
  ExpectColour(ColourOf(LinesOf(outlined).at(0)), {0, 0, 0, 1});
  EXPECT_FLOAT_EQ(LineWidth(), 1);
  EXPECT_EQ(MatrixDepth, 0);

  // An empty second part is allowed, as the "9" above shows, but an empty first part throws. The
  // pushed matrices must be undone on that path too: MatrixDepth returns to 0 and GL's own stack
  // to 1, its depth with nothing pushed.
  EXPECT_THROW(glPairText("", "8", 0, 10), StepFailed);
  EXPECT_EQ(MatrixDepth, 0);
  EXPECT_EQ(vt::test::GlModelviewDepth(), 1);
}

TEST_F(TextVariants, UncalledVariantsPlaceAndWriteBack) {
  glTranslatef(128, 128, 0);
  // glMidText: shifted left by twice the visible length ("@" not counted).
  glMidText("AB@", 0, 0, 10, 0);
  // The log is not cleared between the calls of this test, so at(0), at(1) and at(2) follow their
  // order; a call inserted among them shifts the indices.
  EXPECT_DOUBLE_EQ(TextTraceLog.at(0).x, 10 - 4);
  // glFieldText: wide fields shrink the caller's size.
  double size = 10;
  glFieldText("AB", 0, 0, size, 0, 1);
  EXPECT_EQ(size, 9.5);
  // That is 8 * 2.0 - 3.2 = 12.8, where the 2 taken from 10 matches the length of "AB".
  EXPECT_DOUBLE_EQ(TextTraceLog.at(1).x, (10 - 2) * 2.0 - 3.2);
  EXPECT_DOUBLE_EQ(TextTraceLog.at(1).y, 0.5);
  glFieldText("AB^", 0, 0, size, 0, 0);
  // That is -6 * 1.7 + 2 = -8.2: the caret is not counted, so the length is again 2. With 0 as the
  // last argument the size stays as it was.
  EXPECT_DOUBLE_EQ(TextTraceLog.at(2).x, -(8 - 2) * 1.7 + 2);
  EXPECT_EQ(size, 9.5);
  ExpectColour(CurrentColour(), kLightGrey);
  // glMapText: factors scaled by the drawable size.
  ClientWidth = 1600;
  ClientHeight = 300;
  double wf = 1, hf = 2;
  // Both factors are changed in the caller's variables: width 1600 doubles 1 to 2, and height 300
  // halves 2 to 1.
  glMapText("X", wf, hf);
  EXPECT_EQ(wf, 2);
  EXPECT_EQ(hf, 1);
  // The zoom variants rescale the caller's offsets.
  Settings.Zoom = -1000;  // z = 2
  // The values are 0.74 * 37 and 1.6 * 103. Divided back and less 27 and 93, both leave 10; a
  // tenth of that times z gives 2.
  double a = 27 * 0.74 + 7.4, b = 93 * 1.6 + 16;
  glZoomOffsetText("Y", a, b);
  EXPECT_NEAR(a, 10 / 10.0 * 2, 1e-9);
  EXPECT_NEAR(b, 10 / 10.0 * 2, 1e-9);
  a = 3, b = 4;
  // No base is taken off here: the offsets are simply multiplied by z, 3 to 6 and 4 to 8.
  glZoomText("Z", a, b);
  EXPECT_EQ(a, 6);
  EXPECT_EQ(b, 8);
  EXPECT_EQ(MatrixDepth, 0);
}

TEST_F(TextVariants, StateLeftBehind) {
  struct Row {
    const char* name;
    int16_t smooth;
    // A function per row, because some calls write to their arguments and need local variables to
    // write to.
    std::function<void()> draw;
    Colour colour;
    float width;  // 7: unchanged
  };
  const Colour caller{0.1f, 0.2f, 0.3f, 1};
  const Row rows[] = {
      {"glRotText", 0, [] { glRotText("A", 0, 0, 0, 0, 0); }, caller, 7},
      {"glRotText smoothed", 1, [] { glRotText("A", 0, 0, 0, 0, 0); }, {0.5f, 0.5f, 0.5f, 1}, 0.3f},
      {"glColText smoothed", 1, [] { glColText("A", 0, 0, 10, 0); }, kLightGrey, 1},
      {"glMarkText smoothed", 1, [] { glMarkText("A", 0, 0, 10, 3); }, kLightGrey, 1},
      {"glPairText", 0, [] { glPairText("A", "", 0, 1); }, {1, 1, 1, 1}, 7},
      {"glMidText smoothed 2", 2, [] { glMidText("A", 0, 0, 10, 4); }, {1, 0.6f, 0, 1}, 0.1f},
      {"glFieldText", 0,
       [] {
         double s = 10;
         glFieldText("A", 0, 0, s, 0, 0);
       },
       kLightGrey, 7},
      {"glZoomText smoothed", 1,
       [] {
         double a = 0, b = 0;
         glZoomText("A", a, b);
       },
       caller, 1},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Settings.FontSmooth = r.smooth;
    glColor4fv(caller.data());
    // None of the calls sets a width of 7, so finding it afterwards means the width was not
    // touched.
    glLineWidth(7);
    r.draw();
    ExpectColour(CurrentColour(), r.colour);
    EXPECT_FLOAT_EQ(LineWidth(), r.width);
    EXPECT_EQ(MatrixDepth, 0);
    // GL returns two values for this query, front and back, so a single GLint would be overrun. A
    // mode left on lines would turn later fills into outlines.
    GLint mode[2];
    glGetIntegerv(GL_POLYGON_MODE, mode);
    EXPECT_EQ(mode[0], GL_FILL);
  }
}

TEST_F(TextVariants, FourHundredCharacterCaptionDrawnWhole) {
  const std::string text(400, '.');
  // Feedback leaves out what is clipped away, so dots beyond the window's edge would lower the
  // count; the small scale keeps the row short.
  glScalef(0.1f, 0.1f, 1);
  const auto items = gl().CaptureFeedback([&] {
    TextTraceLog.clear();
    glColText(text, 10, 10, 1, 0);
  });
  EXPECT_EQ(TextTraceLog.at(0).text, text);
  // One dot may be split into several polygons, so their number is measured under the same scale
  // rather than assumed.
  const size_t perDot =
      PolygonsOf(gl().CaptureFeedback([] { glColText(".", 10, 10, 1, 0); })).size();
  EXPECT_EQ(PolygonsOf(items).size(), 400 * perDot);
}

}  // namespace
