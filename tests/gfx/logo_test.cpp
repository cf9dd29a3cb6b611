// The start-up logo: reading logo.txt (damaged lines included), the logo
// list as OpenGL draws it, and the sequence on virtual time: fade-in,
// caption, fade-out, the end of the logo phase.
#include "app/gfx/logo.h"

#include <GL/gl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/core/run_log.h"
#include "app/core/settings_state.h"
#include "app/gfx/gfx_state.h"
#include "app/core/map_frame_state.h"
#include "platform/clock.h"
#include "tests/gfx/symbol_test_support.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using vt::test::FeedbackItem;
using vt::test::Segment;

// ---- Reading ---------------------------------------------------------------

struct ParseCase {
  const char* name;
  std::string text;
  std::vector<LogoCommand> want;
  int skipped, zeroFields, firstDamaged;
};

void ExpectCommands(const std::vector<LogoCommand>& got, const std::vector<LogoCommand>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].lineTo, want[i].lineTo);
    EXPECT_DOUBLE_EQ(got[i].x1, want[i].x1);
    EXPECT_DOUBLE_EQ(got[i].y1, want[i].y1);
    EXPECT_DOUBLE_EQ(got[i].x2, want[i].x2);
    EXPECT_DOUBLE_EQ(got[i].y2, want[i].y2);
  }
}

TEST(LogoScript, ReadsCommandsAndCountsDamagedLines) {
  const LogoCommand kZeroLine{false, 0, 0, 0, 0};
  const std::vector<ParseCase> cases = {
      {"line and lineto, CR LF",
       "line -229.9,75.6, -200.5,80\r\nlineto 231.1,155.2\r\n",
       {{false, -229.9, 75.6, -200.5, 80}, {true, 231.1, 155.2}},
       0,
       0,
       0},
      {"the line word is skipped whatever it is",
       "xxxxx1,2,3,4\r\n",
       {{false, 1, 2, 3, 4}},
       0,
       0,
       0},
      {"signs, exponent, blanks before a number",
       "line +1.5e1, -2,  .5,3.\r\n",
       {{false, 15, -2, 0.5, 3}},
       0,
       0,
       0},
      {"reading stops where the number ends", "lineto 12abc,7 8\r\n", {{true, 12, 7}}, 0, 0, 0},
      {"CR alone and LF alone end lines too; no end after the last",
       "lineto 1,2\rlineto 3,4\nlineto 5,6",
       {{true, 1, 2}, {true, 3, 4}, {true, 5, 6}},
       0,
       0,
       0},
      {"blank lines are line commands at the file's origin",
       "lineto 1,2\r\n\r\n   \r\n        \r\nlineto 3,4\r\n",
       {{true, 1, 2}, kZeroLine, kZeroLine, kZeroLine, {true, 3, 4}},
       0,
       3,
       2},
      {"a lineto in capitals is a line command", "LINETO 5,6\r\n", {{false, 0, 6, 0, 0}}, 0, 1, 1},
      {"a line with two numbers ends at the origin of the file",
       "lineto 1,1\r\nline 3,4\r\n",
       {{true, 1, 1}, {false, 3, 4, 0, 0}},
       0,
       1,
       2},
      {"a line of text reads as zeros", "hello world\r\n", {kZeroLine}, 0, 1, 1},
      {"a number too large for a Double reads 0", "lineto 1e999,2\r\n", {{true, 0, 2}}, 0, 1, 1},
      {"short lines are skipped, the rest is kept",
       "lineto 1,2\r\nline\r\nlineto\r\nlineto 3,4\r\n",
       {{true, 1, 2}, {true, 3, 4}},
       2,
       0,
       2},
      {"both kinds of damage", "lin\r\nline a,1,2,3\r\n", {{false, 0, 1, 2, 3}}, 1, 1, 1},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    const LogoScript s = ParseLogoScript(c.text);
    ExpectCommands(s.commands, c.want);
    EXPECT_EQ(s.skippedLines, c.skipped);
    EXPECT_EQ(s.zeroFieldLines, c.zeroFields);
    EXPECT_EQ(s.firstDamagedLine, c.firstDamaged);
    EXPECT_EQ(LogoDamageMessage(s).empty(), c.skipped + c.zeroFields == 0);
  }
}

TEST(LogoScript, DamageMessageNamesCountsAndFirstLine) {
  LogoScript s = ParseLogoScript("lineto 1,2\r\nab\r\nline x,1,2,3\r\nab\r\n");
  EXPECT_EQ(LogoDamageMessage(s),
            "logo.txt: 2 lines too short, not drawn; 1 line with fields that hold no number, "
            "read as 0 (first at line 2)");
}

TEST(LogoScript, ShippedFileReadsWithoutDamage) {
  std::string text;
  FILE* f = std::fopen(VT_SOURCE_DIR "/data/logo.txt", "rb");
  ASSERT_TRUE(f);
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  const LogoScript s = ParseLogoScript(text);
  EXPECT_EQ(LogoDamageMessage(s), "");
  ASSERT_FALSE(s.commands.empty());
  // Drawn clear of the caption: its baseline is at file y 80 and its em 28.
  for (const LogoCommand& c : s.commands) {
    EXPECT_GT(c.y1, 108);
    if (!c.lineTo) {
      EXPECT_GT(c.y2, 108);
    }
  }
  EXPECT_FALSE(s.commands.front().lineTo);  // starts from a point of its own
}

// ---- Drawing ----------------------------------------------------------------

// The run log's messages (without date and time) in the working folder.
std::vector<std::string> LogMessages() {
  std::vector<std::string> out;
  FILE* f = std::fopen(RunLogFileName().c_str(), "rb");
  if (!f) return out;
  std::string all;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) all.append(buf, n);
  std::fclose(f);
  for (size_t at = 0; at < all.size();) {
    size_t end = all.find("\r\n", at);
    if (end == std::string::npos) end = all.size();
    out.push_back(all.substr(at + 18, end - at - 18));
    at = end + 2;
  }
  return out;
}

class Logo : public vt::test::GlTest {
 protected:
  vt_test::TempFolder folder_{true};
  vt::test::SharedStateGuard restore_;

  void SetUp() override {
    GlTest::SetUp();
    plat::SetVirtualClock({2026, 3, 1, 10, 0, 0, 0});
    plat::AdvanceVirtualMs(1000000);  // the tick at 1,000,000 ms
    glDeleteLists(kLogoList, 1);
    LogoDone = false;
    LogoStart = 0;
    LogoUnusable = false;
    InstructorStation = false;
  }
  void TearDown() override {
    glDeleteLists(kLogoList, 1);
    plat::SetRealClock();
    LogoDone = false;
    LogoStart = 0;
    InstructorStation = false;
  }
  static void Call(int16_t flag) { crtLogo(flag); }

  // One logo frame as the painter draws it: the projection matrix current,
  // a frustum of -1..1 at 1, then the logo.
  static void PainterFrame() {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 20000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glMatrixMode(GL_PROJECTION);
    Call(0);
    glMatrixMode(GL_MODELVIEW);
  }
  // Makes the elapsed logo time e seconds at the present tick.
  static void Elapsed(float e) { LogoStart = 1000000 - e * 1000; }
};

TEST_F(Logo, ListHoldsOneColouredSegmentPerCommandAtHalfSize) {
  // Starts with a lineto: its segment starts where the shared pen was left.
  folder_.write("logo.txt",
                "lineto -10,170\r\n"
                "line 90,170, 90,190\r\n"
                "lineto 190,190\r\n");
  PenX = 20;
  PenY = 40;
  auto first = gl().CaptureFeedback([] { Call(0); });
  EXPECT_TRUE(first.empty());  // the frame that compiles draws nothing
  ASSERT_TRUE(glIsList(kLogoList));
  EXPECT_TRUE(LogMessages().empty());

  auto segs = vt::test::SegmentsOf(gl().CaptureFeedback([] {
    glTranslatef(100, 100, 0);
    glCallList(kLogoList);
  }));
  ASSERT_EQ(segs.size(), 3u);
  struct Want {
    float x1, y1, x2, y2, r, g;
  };
  // File (x, y) lies at (x + 10, y - 170) in the list, halved; colour from
  // the x of the command's first point, red limited to 1.
  const Want want[] = {
      {110, 120, 100, 100, 490 / 555.f, 490 / 755.f},
      {150, 100, 150, 110, 1, 590 / 755.f},
      {150, 110, 200, 110, 1, 690 / 755.f},
  };
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(segs[i].x1, want[i].x1, 1e-3);
    EXPECT_NEAR(segs[i].y1, want[i].y1, 1e-3);
    EXPECT_NEAR(segs[i].x2, want[i].x2, 1e-3);
    EXPECT_NEAR(segs[i].y2, want[i].y2, 1e-3);
    EXPECT_NEAR(segs[i].color.r, want[i].r, 1e-3);
    EXPECT_NEAR(segs[i].color.g, want[i].g, 1e-3);
    EXPECT_NEAR(segs[i].color.b, want[i].g, 1e-3);
  }
  // The list's scale by 0.5 stays on the matrix it ran on.
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  EXPECT_FLOAT_EQ(m[0], 0.5f);

  // Compiled once: a changed file is not read again.
  folder_.write("logo.txt", "line 0,0,1,1\r\n");
  Call(0);
  EXPECT_EQ(vt::test::SegmentsOf(gl().CaptureFeedback([] { glCallList(kLogoList); })).size(), 3u);
}

TEST_F(Logo, DamagedFileGivesOneLogLineAndDrawsEveryCommand) {
  folder_.write("logo.txt",
                "line 0,0, 10,0\r\n"
                "x\r\n"
                "lineto 10,nothing\r\n"
                "lineto 20,20\r\n");
  Call(0);
  ASSERT_TRUE(glIsList(kLogoList));
  EXPECT_EQ(LogMessages(),
            (std::vector<std::string>{"logo.txt: 1 line too short, not drawn; 1 line with fields "
                                      "that hold no number, read as 0 (first at line 2)"}));
  auto segs = vt::test::SegmentsOf(gl().CaptureFeedback([] {
    glTranslatef(100, 150, 0);
    glCallList(kLogoList);
  }));
  ASSERT_EQ(segs.size(), 3u);
  // The short line left the pen alone; the lineto without y went to y 0.
  EXPECT_NEAR(segs[1].x1, 110, 1e-3);
  EXPECT_NEAR(segs[1].y2, 65, 1e-3);
  EXPECT_NEAR(segs[2].x2, 115, 1e-3);
  Call(0);
  EXPECT_EQ(LogMessages().size(), 1u);  // the list is not compiled again
}

// Without a usable logo.txt the phase still ends after its nine seconds,
// so the map follows (the user is not left with a black window until a
// click); the caption is shown in its time, no drawing, and one run-log
// line says why.
TEST_F(Logo, WithoutAUsableFileTheMapFollowsAfterTheUsualTime) {
  const std::string tail = "; no start-up logo, the map follows after 9 s";
  struct Case {
    const char* name;
    void (*make)(const vt_test::TempFolder&);
    std::string line;
  } cases[] = {
      {"missing", [](const vt_test::TempFolder&) {}, "logo.txt missing" + tail},
      {"empty", [](const vt_test::TempFolder& f) { f.write("logo.txt", ""); },
       "logo.txt empty" + tail},
      {"one byte over the limit of 1 MiB",
       [](const vt_test::TempFolder& f) { f.write("logo.txt", std::string((1 << 20) + 1, 'l')); },
       "logo.txt not read: 1048577 bytes, more than the 1048576 of a configuration file" + tail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove("logo.txt");
    std::remove(RunLogFileName().c_str());
    c.make(folder_);
    LogoUnusable = false;
    LogoDone = false;
    Elapsed(0.5f);
    EXPECT_TRUE(gl().CaptureFeedback(PainterFrame).empty());  // the frame that looks
    EXPECT_FALSE(glIsList(kLogoList));
    EXPECT_EQ(LogMessages(), std::vector<std::string>{c.line});
    const struct {
      float e;
      const char* caption;
      bool done;
    } stages[] = {{4, "", false}, {7, "VELTRANE", false}, {9.5f, "", true}};
    for (const auto& st : stages) {
      SCOPED_TRACE(st.e);
      TextTraceOn = true;
      TextTraceLog.clear();
      Elapsed(st.e);
      const auto items = gl().CaptureFeedback(PainterFrame);
      std::vector<std::string> texts;
      for (const auto& t : TextTraceLog) texts.push_back(t.text);
      EXPECT_EQ(texts, *st.caption ? std::vector<std::string>{st.caption}
                                   : std::vector<std::string>{});
      if (!*st.caption) {
        EXPECT_TRUE(vt::test::SegmentsOf(items).empty());
      }
      EXPECT_EQ(LogoDone, st.done);
      EXPECT_EQ(MatrixDepth, 0);
    }
    EXPECT_FALSE(glIsList(kLogoList));
    EXPECT_EQ(LogMessages().size(), 1u);  // said once, not on every frame
  }
}

struct StageCase {
  const char* name;
  float e;              // seconds since LogoStart
  bool drawing;         // the logo's lines
  const char* caption;  // "" for none
  float cover;          // alpha of the black cover; -1 for none
  bool done;            // LogoDone afterwards
  bool instructor = false;
};

TEST_F(Logo, SequenceFollowsTheElapsedTime) {
  folder_.write("logo.txt", "line -10,170, 50,170\r\n");
  Call(0);  // compiles
  const std::vector<StageCase> cases = {
      {"before 1 s only the cleared background", 0.5f, false, "", -1, false},
      {"fading in under black", 1.5f, true, "", 0.5f, false},
      {"the cover's alpha below 0 counts as 0", 2.5f, true, "", 0, false},
      {"the drawing alone", 4, true, "", -1, false},
      {"with the caption", 7, true, "VELTRANE", -1, false},
      {"the instructor edition's caption", 7, true, "INSTRUCTOR STATION", -1, false, true},
      {"fading out", 8.25f, true, "VELTRANE", 0.25f, false},
      {"at exactly 9 s nothing, and the phase goes on", 9, false, "", -1, false},
      {"after 9 s nothing, and the phase is over", 9.5f, false, "", -1, true},
      {"a wrapped timer ends it at once", 4e6f, false, "", -1, true},
  };
  for (const StageCase& c : cases) {
    SCOPED_TRACE(c.name);
    LogoDone = false;
    InstructorStation = c.instructor;
    TextTraceOn = true;
    TextTraceLog.clear();
    Elapsed(c.e);
    auto items = gl().CaptureFeedback(PainterFrame);
    EXPECT_EQ(LogoDone, c.done);
    EXPECT_EQ(MatrixDepth, 0);
    const auto segs = vt::test::SegmentsOf(items);
    EXPECT_EQ(!segs.empty(), c.drawing);
    if (!segs.empty()) {
      // At depth 300, halved by the list: (0, 0) to (30, 0) of a frustum
      // 1 wide at 1, in a 256-pixel window.
      EXPECT_NEAR(segs[0].x1, 128, 1e-2);
      EXPECT_NEAR(segs[0].x2, 128 + 128 * 30 / 300.f, 1e-2);
      EXPECT_NEAR(segs[0].y1, 128, 1e-2);
      EXPECT_GT(segs[0].color.g, 0.6f);  // the list's colour, not the grey
    }
    const auto polys = vt::test::PolygonsOf(items);
    if (c.cover < 0) {
      EXPECT_TRUE(polys.empty());
    } else {
      ASSERT_FALSE(polys.empty());
      EXPECT_NEAR(polys.back().v[0].color.a, c.cover, 1e-3);
      EXPECT_EQ(polys.back().v[0].color.r, 0);
    }
    std::vector<std::string> texts;
    for (const auto& t : TextTraceLog) texts.push_back(t.text);
    EXPECT_EQ(texts, std::string(c.caption).empty() ? std::vector<std::string>{}
                                                    : std::vector<std::string>{c.caption});
  }
  // Nothing at all once the phase is over.
  LogoDone = true;
  Elapsed(4);
  EXPECT_TRUE(gl().CaptureFeedback(PainterFrame).empty());
}

TEST_F(Logo, FirstSequenceFrameTakesTheStartFromTheTimer) {
  folder_.write("logo.txt", "line 0,0,1,1\r\n");
  Call(0);
  EXPECT_EQ(LogoStart, 0);  // the compiling frame does not start the clock
  Call(0);
  EXPECT_EQ(LogoStart, 1000000.f);
  plat::AdvanceVirtualMs(9001);
  Call(0);
  EXPECT_TRUE(LogoDone);
}

TEST_F(Logo, EmblemIsDrawnAtAQuarterSizeWhateverThePhase) {
  folder_.write("logo.txt", "line -10,170, 50,170\r\n");
  Call(1);  // compiles
  LogoDone = true;
  auto segs = vt::test::SegmentsOf(gl().CaptureFeedback([] {
    glTranslatef(0, 228, 0);
    Call(1);
  }));
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_NEAR(segs[0].x1, 230, 1e-3);
  EXPECT_NEAR(segs[0].x2, 245, 1e-3);
  EXPECT_NEAR(segs[0].y1, 128, 1e-3);
  EXPECT_EQ(LogoStart, 0);  // time plays no part
  GLfloat m[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, m);
  EXPECT_FLOAT_EQ(m[0], 1);  // its own push and pop
}

}  // namespace
