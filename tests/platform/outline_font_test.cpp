// The glyph-list builder against real OpenGL and, for the expected metrics,
// FreeType read directly (never through the builder).
#include "platform/outline_font.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>

#include "tests/support/font_metrics.h"
#include "tests/support/gl_harness.h"
#include "tests/support/temp_folder.h"

namespace {

using plat::GlyphFormat;
using vt::test::GlHarness;

// These fonts must be installed at exactly these paths: ResolveFontFile's answers are compared
// with them as whole strings, and ReadDesign opens them for the expected metrics.
constexpr const char* kTahoma = "/usr/share/wine/fonts/tahoma.ttf";
constexpr const char* kDejaVuMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr const char* kDejaVuCond = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
constexpr const char* kLiberationMono =
    "/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf";

using Design = vt::test::GlyphDesign;
Design ReadDesign(const char* path, char32_t ch) {
  return vt::test::ReadGlyphDesign(path, ch);
}

// Measures glyph lists by drawing them under a known transform and turning the feedback's window
// coordinates back into em, so they can be compared with FreeType's figures. One GL harness serves
// the whole suite, so list numbers and GL state carry over from test to test; tests delete their
// lists and restore what they change.
class OutlineFont : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { gl_ = std::make_unique<GlHarness>(256, 256); }
  static void TearDownTestSuite() {
    gl_.reset();
    plat::ResetOutlineFonts();
  }
  void SetUp() override {
    ASSERT_TRUE(gl_->ok()) << gl_->error();
    // With one unit per pixel, window coordinates can be converted back using only kX0, kY0 and
    // kScale.
    gl_->SetPixelOrtho();
    gl_->Clear();
  }
  // Glyphs are drawn at kScale px per em from (kX0, kY0), which keeps a
  // glyph and its advance inside the 256 px window (clipped vertices would
  // vanish from the feedback).
  static constexpr float kScale = 200, kX0 = 20, kY0 = 60;
  // Where the pen stands after the list, in em.
  static double AdvanceOf(GLuint list) {
    // The list ends by moving the matrix by the glyph's advance, so a point drawn at the origin
    // right after it lands where the next glyph would start. The pass-through marker separates
    // that point from the glyph's own output. For an advance of 0.5 em the point lands at x = 20 +
    // 200 * 0.5 = 120, and (120 - 20) / 200 gives 0.5 again. The pop then undoes both the set-up
    // and the advance.
    const auto items = gl_->CaptureFeedback([&] {
      glPushMatrix();
      glTranslatef(kX0, kY0, 0);
      glScalef(kScale, kScale, 1);
      glCallList(list);
      glPassThrough(1);
      glBegin(GL_POINTS);
      glVertex2f(0, 0);
      glEnd();
      glPopMatrix();
    });
    for (size_t i = 0; i + 1 < items.size(); ++i)
      if (items[i].kind == vt::test::FeedbackItem::kPassThrough)
        return (items[i + 1].v[0].x - kX0) / kScale;
    // Reached when nothing follows the marker, for example when the point was clipped; -1 then
    // fails the comparison with a real advance.
    return -1;
  }
  // Line segments of a list (coordinates in em).
  static std::vector<vt::test::FeedbackItem> Segments(GLuint list) {
    auto lines = vt::test::LinesOf(gl_->CaptureFeedback([&] {
      glPushMatrix();
      glTranslatef(kX0, kY0, 0);
      glScalef(kScale, kScale, 1);
      glCallList(list);
      glPopMatrix();
    }));
    // Undoes the translation and scale above, so callers can compare vertices with the design box
    // directly.
    for (auto& l : lines)
      for (auto& v : l.v) {
        v.x = (v.x - kX0) / kScale;
        v.y = (v.y - kY0) / kScale;
      }
    return lines;
  }
  // Contours of a line-loop list: a new loop starts where a segment does
  // not begin at the previous one's end.
  static int Loops(const std::vector<vt::test::FeedbackItem>& segs) {
    // A shared vertex goes through the same transform both times, so exact comparison works. Four
    // segments of one loop followed by three of another break at index 0 and 4, giving 2; an empty
    // list gives 0.
    int n = 0;
    for (size_t i = 0; i < segs.size(); ++i)
      if (i == 0 || segs[i].v[0].x != segs[i - 1].v[1].x || segs[i].v[0].y != segs[i - 1].v[1].y)
        ++n;
    return n;
  }
  static inline std::unique_ptr<GlHarness> gl_;
};

TEST_F(OutlineFont, FacesResolveToTheirStandIns) {
  struct Row {
    const char* name;
    const char* face;
    const char* file;
    bool fellBack;
  };
  const Row rows[] = {
      {"Tahoma by path", "Tahoma", kTahoma, false},
      {"case does not matter", "TAHOMA", kTahoma, false},
      {"console font", "Lucida Console", kDejaVuMono, false},
      {"display font", "duvad", kDejaVuCond, false},
      {"editor font", "courier new", kLiberationMono, false},
      {"unknown face falls back to the display font", "No Such Face 42", kDejaVuCond, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Starts as the opposite of the expected value, so a resolver that never writes the flag fails
    // the row.
    bool fellBack = !r.fellBack;
    EXPECT_EQ(plat::ResolveFontFile(r.face, &fellBack), r.file);
    EXPECT_EQ(fellBack, r.fellBack);
  }
}

TEST_F(OutlineFont, RegisteredFileWinsForItsFamily) {
  vt_test::TempFolder tmp;
  std::ifstream in(kDejaVuMono, std::ios::binary);
  std::stringstream bytes;
  // The copy's file name says nothing about the font, so finding it by family below means the
  // family was read from its content.
  bytes << in.rdbuf();
  tmp.write("pfd.dat", bytes.str());
  tmp.write("junk.dat", "not a font");
  EXPECT_FALSE(plat::RegisterFontFile(tmp.at("junk.dat")));
  ASSERT_TRUE(plat::RegisterFontFile(tmp.at("pfd.dat")));
  EXPECT_EQ(plat::ResolveFontFile("dejavu sans mono", nullptr), tmp.at("pfd.dat"));
  // Drops the registration, which would otherwise point later tests at a file in a temporary
  // folder.
  plat::ResetOutlineFonts();
  EXPECT_NE(plat::ResolveFontFile("dejavu sans mono", nullptr), tmp.at("pfd.dat"));
}

TEST_F(OutlineFont, ListsCoverTheRangeAndEndWithTheAdvance) {
  struct Row {
    const char* name;
    const char* face;
    const char* file;
    double deviation;
    GlyphFormat format;
  };
  const Row rows[] = {
      {"display font filled", "duvad", kDejaVuCond, 0, GlyphFormat::kPolygons},
      {"display font outline", "duvad", kDejaVuCond, 0, GlyphFormat::kLines},
      {"console font filled", "Lucida Console", kDejaVuMono, 0, GlyphFormat::kPolygons},
      {"label font coarse outline", "Tahoma", kTahoma, 1.0, GlyphFormat::kLines},
      {"label font coarse filled", "Tahoma", kTahoma, 1.0, GlyphFormat::kPolygons},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Codes 32 to 201 go to lists 1032 to 1201, so code c is list 1000 + c. The neighbours 1031
    // and 1202 must stay unused.
    const auto res = plat::UseFontOutlines(r.face, 32, 170, 1032, r.deviation, r.format);
    ASSERT_TRUE(res.ok) << res.error;
    EXPECT_EQ(res.tessErrors, 0);
    EXPECT_FALSE(GlHarness::IsList(1031));
    EXPECT_TRUE(GlHarness::IsList(1032));
    EXPECT_TRUE(GlHarness::IsList(1201));
    EXPECT_FALSE(GlHarness::IsList(1202));
    // Windows-1252 codes: the list of code c draws the character c stands for.
    const std::pair<int, char32_t> codes[] = {
        {'H', U'H'},       {'i', U'i'},       {'0', U'0'},       {' ', U' '},
        {0xB0, U'\u00B0'}, {0xC9, U'\u00C9'}, {0x80, U'\u20AC'}, {0x96, U'\u2013'}};
    // Codes 0x80 and 0x96 are where Windows-1252 and Unicode differ: list 1128 must have the
    // advance of U+20AC, not of U+0080. 0xC9 is 201, the last code of the range.
    for (const auto& [code, ch] : codes)
      EXPECT_NEAR(AdvanceOf(1000 + code), ReadDesign(r.file, ch).advance, 1e-6) << code;
    // Freed in every row, so the next row's range checks do not see lists left by this one.
    glDeleteLists(1032, 170);
    EXPECT_TRUE(GlHarness::DrainErrors().empty());
  }
}

TEST_F(OutlineFont, AdvancesOfTheStandInFaces) {
  // Figures the layout of the map and the pages was checked against.
  struct Row {
    const char* face;
    char ch;
    double em;
  };
  const Row rows[] = {{"Tahoma", '0', 0.546},         {"Tahoma", ' ', 0.312},
                      {"Tahoma", 'M', 0.771},         {"Lucida Console", 'W', 0.602},
                      {"Lucida Console", '.', 0.602}, {"courier new", 'A', 0.600},
                      {"duvad", '0', 0.572}};
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.face) + " " + r.ch);
    ASSERT_TRUE(plat::UseFontOutlines(r.face, r.ch, 1, 5000, 0, GlyphFormat::kLines).ok);
    // The figures have three decimals, so rounding alone can account for 0.0005; the tolerance
    // sits just above that.
    EXPECT_NEAR(AdvanceOf(5000), r.em, 0.0006);
  }
  glDeleteLists(5000, 1);
}

TEST_F(OutlineFont, OneLoopPerContourWithinTheDesignBox) {
  struct Row {
    const char* name;
    char32_t ch;
    double deviation;
    int loops;
  };
  const Row rows[] = {{"O has two contours", U'O', 0, 2}, {"B has three", U'B', 0, 3},
                      {"i has two", U'i', 0, 2},          {"l has one", U'l', 0, 1},
                      {"blank has none", U' ', 0, 0},     {"coarse O still two", U'O', 1.0, 2},
                      {"degree sign", U'\u00B0', 0, 2}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // The characters can be passed as codes because each has the same number in Windows-1252 and
    // Unicode. Each row redefines list 5000, which replaces its former content.
    ASSERT_TRUE(
        plat::UseFontOutlines("Tahoma", int(r.ch), 1, 5000, r.deviation, GlyphFormat::kLines).ok);
    const auto segs = Segments(5000);
    EXPECT_EQ(Loops(segs), r.loops);
    // Checks the table itself against the font, so a different Tahoma file shows up here and not
    // only as a builder failure.
    EXPECT_EQ(ReadDesign(kTahoma, r.ch).contours, r.loops);
    const Design d = ReadDesign(kTahoma, r.ch);
    // Flattened curves may stray from the outline by the allowed deviation; the floor of 1e-4 em
    // covers float rounding when that is 0.
    const double slack = std::max(r.deviation, 1e-4);
    for (const auto& s : segs)
      for (const auto& v : s.v) {
        EXPECT_GE(v.x, d.xMin - slack);
        EXPECT_LE(v.x, d.xMax + slack);
        EXPECT_GE(v.y, d.yMin - slack);
        EXPECT_LE(v.y, d.yMax + slack);
      }
  }
  glDeleteLists(5000, 1);
}

TEST_F(OutlineFont, CoarseDeviationGivesFewerVertices) {
  auto vertices = [](double deviation) {
    size_t n = 0;
    // Curved characters, because a coarser deviation has no vertices to save on straight edges.
    for (char32_t ch : {U'O', U'S', U'g', U'8'}) {
      plat::UseFontOutlines("Tahoma", int(ch), 1, 5000, deviation, GlyphFormat::kLines);
      // A closed loop has as many segments as vertices, so counting segments counts vertices.
      n += Segments(5000).size();
    }
    return n;
  };
  const size_t fine = vertices(0), coarse = vertices(1.0);
  EXPECT_LT(coarse * 2, fine);
  // Without this, lists that came out empty would pass the comparison above.
  EXPECT_GT(coarse, 0u);
  glDeleteLists(5000, 1);
}

TEST_F(OutlineFont, UndefinedCodesGetTheMissingGlyph) {
  // 0x81 is undefined in Windows-1252: the list exists and advances by the
  // missing glyph's width; so does a control code.
  ASSERT_TRUE(plat::UseFontOutlines("duvad", 0x81, 1, 5000, 0, GlyphFormat::kPolygons).ok);
  ASSERT_TRUE(plat::UseFontOutlines("duvad", 10, 1, 5001, 0, GlyphFormat::kPolygons).ok);
  const double notdef = vt::test::ReadGlyphDesign(kDejaVuCond, 0, true).advance;
  EXPECT_NEAR(AdvanceOf(5000), notdef, 1e-6);
  EXPECT_NEAR(AdvanceOf(5001), notdef, 1e-6);
  // One call frees both lists, 5000 and 5001.
  glDeleteLists(5000, 2);
}

TEST_F(OutlineFont, FilledGlyphsInkWhereTheStemsAre) {
  ASSERT_TRUE(plat::UseFontOutlines("duvad", 32, 170, 1032, 0, GlyphFormat::kPolygons).ok);
  const Design h = ReadDesign(kDejaVuCond, U'H');
  const Design o = ReadDesign(kDejaVuCond, U'O');
  // "HO" at 100 px per em from (10, 50).
  glColor3f(1, 1, 1);
  glPushMatrix();
  glTranslatef(10, 50, 0);
  glScalef(100, 100, 0);
  // The base is added to each byte of the string, so 'H' (72) calls list 1072. It is context
  // state, so it goes back to 0 below, before other tests use the shared context.
  glListBase(1000);
  glCallLists(2, GL_UNSIGNED_BYTE, "HO");
  glListBase(0);
  glPopMatrix();
  // Samples 0.03 em, or 3 px, inside the stem's left edge: with xMin at 0.1 that is x = 10 + 100 *
  // 0.13 = 23.
  const int stemX = int(10 + 100 * (h.xMin + 0.03));
  const int midY = int(50 + 100 * h.yMax / 2);
  EXPECT_GT(gl_->ReadPixel(stemX, midY).r, 0.5) << "left stem of H";
  // The crossbar runs near half height, so the sample is taken 15 px above it to hit the open gap.
  EXPECT_LT(gl_->ReadPixel(int(10 + 100 * h.advance / 2), midY + 15).r, 0.5) << "between the stems";
  // The baseline is at y = 50, so y = 45 lies 5 px under it, where an H has no ink.
  EXPECT_EQ(gl_->ReadPixel(int(10 + 100 * h.advance / 2), 45).r, 0) << "below the baseline";
  // The O starts at the H's advance; its counter stays empty (non-zero fill
  // of two opposite contours).
  const double oLeft = 10 + 100 * (h.advance + o.xMin);
  // This x includes the H's advance, so the sample also fails if the first list did not move the
  // matrix for the second.
  EXPECT_GT(gl_->ReadPixel(int(oLeft + 3), midY).r, 0.5) << "left side of O";
  EXPECT_EQ(gl_->ReadPixel(int(10 + 100 * (h.advance + (o.xMin + o.xMax) / 2)), midY).r, 0)
      << "inside the O";
  glDeleteLists(1032, 170);
}

}  // namespace
