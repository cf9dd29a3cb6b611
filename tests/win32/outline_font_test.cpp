// Outline fonts on Windows, against a real OpenGL context of a hidden
// window made here with the bare system calls: every list of the range
// exists, ends with the glyph's advance in em units and draws ink where the
// glyph is (and none in its counters).
#include <gtest/gtest.h>
#include <windows.h>
#include <GL/gl.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/outline_font.h"
#include "tests/support/temp_folder.h"

namespace {

using plat::GlyphFormat;

constexpr int kSize = 256;  // px

// A hidden window with a double-buffered RGBA surface and its context.
class GlWindow {
 public:
  GlWindow() {
    WNDCLASSA wc{};
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "VtFontTestWindow";
    RegisterClassA(&wc);
    wnd_ = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, kSize, kSize, nullptr,
                           nullptr, wc.hInstance, nullptr);
    if (!wnd_) { Fail("CreateWindowEx"); return; }
    dc_ = GetDC(wnd_);
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 24;
    pfd.cDepthBits = 24;
    int format = ChoosePixelFormat(dc_, &pfd);
    if (!format) { Fail("ChoosePixelFormat"); return; }
    if (!SetPixelFormat(dc_, format, &pfd)) { Fail("SetPixelFormat"); return; }
    rc_ = wglCreateContext(dc_);
    if (!rc_) { Fail("wglCreateContext"); return; }
    if (!wglMakeCurrent(dc_, rc_)) { Fail("wglMakeCurrent"); return; }
    glViewport(0, 0, kSize, kSize);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, kSize, 0, kSize, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
  }
  ~GlWindow() {
    if (rc_) {
      wglMakeCurrent(nullptr, nullptr);
      wglDeleteContext(rc_);
    }
    if (dc_) ReleaseDC(wnd_, dc_);
    if (wnd_) DestroyWindow(wnd_);
  }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

 private:
  void Fail(const char* call) {
    error_ = std::string(call) + " failed (system error " + std::to_string(GetLastError()) + ")";
  }
  HWND wnd_ = nullptr;
  HDC dc_ = nullptr;
  HGLRC rc_ = nullptr;
  std::string error_;
};

class WinOutlineFont : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    gl_ = std::make_unique<GlWindow>();
    // A compatibility layer may come without its own fonts in its folder
    // of system fonts; its Tahoma then stands in, added for this process.
    bool fellBack = true;
    plat::ResolveFontFile("Tahoma", &fellBack);
    if (fellBack) tahomaAdded_ = plat::RegisterFontFile(kLayerTahoma);
  }
  static void TearDownTestSuite() {
    plat::ResetOutlineFonts();
    gl_.reset();
  }
  void SetUp() override {
    if (!gl_->ok())
      GTEST_SKIP() << "no OpenGL context under this Windows layer and display: " << gl_->error();
    bool fellBack = true;
    plat::ResolveFontFile("Tahoma", &fellBack);
    if (fellBack)
      GTEST_SKIP() << "Tahoma is neither installed nor at " << kLayerTahoma
                   << ": the figures checked here are Tahoma's";
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 1, 1);
    glLoadIdentity();
  }
  // Where the pen stands after the list, in em (x, y).
  static std::pair<float, float> AdvanceOf(GLuint list) {
    glPushMatrix();
    glLoadIdentity();
    glCallList(list);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    glPopMatrix();
    return {m[12], m[13]};
  }
  // Runs of inked pixels along row y between x0 and x1 (px).
  static int InkRuns(int y, int x0, int x1) {
    std::vector<unsigned char> row(size_t(x1 - x0) * 4);
    glReadPixels(x0, y, x1 - x0, 1, GL_RGBA, GL_UNSIGNED_BYTE, row.data());
    int runs = 0;
    bool in = false;
    for (int x = 0; x < x1 - x0; ++x) {
      const bool ink = row[size_t(x) * 4] > 128;
      if (ink && !in) ++runs;
      in = ink;
    }
    return runs;
  }
  static int InkPixels() {
    std::vector<unsigned char> px(size_t(kSize) * kSize * 4);
    glReadPixels(0, 0, kSize, kSize, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    int n = 0;
    for (size_t i = 0; i < px.size(); i += 4) n += px[i] > 128;
    return n;
  }
  // Draws the glyph of code from lists base.. at scale px per em from
  // (x, y) px.
  static void Draw(GLuint list, float x, float y, float scale) {
    glPushMatrix();
    glTranslatef(x, y, 0);
    glScalef(scale, scale, 1);
    glCallList(list);
    glPopMatrix();
    glFinish();
  }
  static constexpr const char* kLayerTahoma = "Z:\\usr\\share\\wine\\fonts\\tahoma.ttf";
  static std::unique_ptr<GlWindow> gl_;
  static bool tahomaAdded_;
};
std::unique_ptr<GlWindow> WinOutlineFont::gl_;
bool WinOutlineFont::tahomaAdded_ = false;

TEST_F(WinOutlineFont, ListsCoverTheRangeAndEndWithTheAdvance) {
  for (GlyphFormat format : {GlyphFormat::kPolygons, GlyphFormat::kLines}) {
    SCOPED_TRACE(format == GlyphFormat::kPolygons ? "filled" : "outline");
    const auto r = plat::UseFontOutlines("Tahoma", 32, 170, 1032, 0, format);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(r.fellBack);
    EXPECT_FALSE(glIsList(1031));
    EXPECT_TRUE(glIsList(1032));
    EXPECT_TRUE(glIsList(1201));
    EXPECT_FALSE(glIsList(1202));
    // Tahoma's advances in em, the figures the layout was checked against;
    // the pen moves along the baseline only.
    const std::pair<int, float> advances[] = {{'0', 0.546f}, {' ', 0.312f}, {'M', 0.771f}};
    for (const auto& [code, em] : advances) {
      const auto [x, y] = AdvanceOf(1000 + code);
      EXPECT_NEAR(x, em, 0.002) << char(code);
      EXPECT_EQ(y, 0) << char(code);
    }
    // Windows-1252 codes: the euro sign (0x80) is a glyph of its own, not
    // the missing one of an undefined code.
    EXPECT_GT(AdvanceOf(1000 + 0x80).first, 0.3f);
    EXPECT_LT(AdvanceOf(1000 + 'i').first, AdvanceOf(1000 + 'W').first);
    // The lists leave the colour alone.
    GLfloat colour[4];
    glColor3f(0.25f, 0.5f, 0.75f);
    Draw(1000 + 'W', 10, 10, 40);
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[1], 0.5f);
    glDeleteLists(1032, 170);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
  }
}

TEST_F(WinOutlineFont, FilledGlyphsInkTheirStemsAndLeaveCountersEmpty) {
  ASSERT_TRUE(plat::UseFontOutlines("Tahoma", 'H', 8, 5000, 0, GlyphFormat::kPolygons).ok);
  // "H" and "O" at 200 px per em from x 20, baseline 30.
  Draw(5000, 20, 30, 200);
  const int right = 20 + int(200 * AdvanceOf(5000).first);
  EXPECT_EQ(InkRuns(30 + 200 * 6 / 10, 20, right), 2) << "H above the bar: two stems";
  EXPECT_EQ(InkRuns(30 + 200 * 36 / 100, 20, right), 1) << "H at the bar: one run";
  EXPECT_EQ(InkRuns(25, 0, kSize), 0) << "nothing below the baseline";
  glClear(GL_COLOR_BUFFER_BIT);
  Draw(5000 + ('O' - 'H'), 20, 30, 200);
  EXPECT_EQ(InkRuns(30 + 200 * 36 / 100, 0, kSize), 2) << "O's counter is empty";
  glDeleteLists(5000, 8);
}

TEST_F(WinOutlineFont, OutlinesDrawLinesOnly) {
  ASSERT_TRUE(plat::UseFontOutlines("Tahoma", 'O', 1, 5000, 0, GlyphFormat::kLines).ok);
  Draw(5000, 20, 30, 200);
  // The ring's two contours, each crossed twice, and nothing filled.
  EXPECT_EQ(InkRuns(30 + 200 * 36 / 100, 0, kSize), 4);
  EXPECT_LT(InkPixels(), 200 * 8);
  glDeleteLists(5000, 1);
}

TEST_F(WinOutlineFont, UndefinedAndControlCodesGetListsToo) {
  // The fixed-pitch font's range starts at 10; 0x81 is undefined in
  // Windows-1252. Both lists exist and move the pen on.
  ASSERT_TRUE(plat::UseFontOutlines("Tahoma", 10, 198, 21310, 0, GlyphFormat::kPolygons).ok);
  for (int code : {10, 31, 0x81, 0x9D}) {
    SCOPED_TRACE(code);
    EXPECT_TRUE(glIsList(21300 + code));
    EXPECT_GT(AdvanceOf(21300 + code).first, 0.1f);
  }
  glDeleteLists(21310, 198);
}

TEST_F(WinOutlineFont, MissingFacesFallBackAndBadRangesBuildNothing) {
  bool fellBack = false;
  const std::string face = plat::ResolveFontFile("No Such Face 42", &fellBack);
  EXPECT_TRUE(fellBack);
  EXPECT_FALSE(face.empty());
  const auto r = plat::UseFontOutlines("No Such Face 42", 'A', 1, 5000, 0, GlyphFormat::kPolygons);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_TRUE(r.fellBack);
  EXPECT_GT(AdvanceOf(5000).first, 0.3f);
  glDeleteLists(5000, 1);

  // Installed faces are found whatever the case they are asked in.
  EXPECT_EQ(plat::ResolveFontFile("tahoma", &fellBack), "Tahoma");
  EXPECT_FALSE(fellBack);

  const auto bad = plat::UseFontOutlines("Tahoma", 200, 57, 5000, 0, GlyphFormat::kLines);
  EXPECT_FALSE(bad.ok);
  EXPECT_FALSE(bad.error.empty());
  EXPECT_FALSE(glIsList(5000));
  EXPECT_FALSE(plat::RegisterFontFile("C:\\no\\such\\font.ttf"));
}

}  // namespace

namespace {

// The private display font: the shipped duvad.ttf copied beside the
// program as pfd.dat, added for the run under the face name the program asks
// for, and let go again so that the program can delete its copy.
TEST(WinPrivateFont, AddedFilesAreFoundAndLetGo) {
  vt_test::TempFolder dir;
  dir.write("junk.dat", "not a font at all");
  EXPECT_FALSE(plat::RegisterFontFile(dir.at("junk.dat")));
  const std::string source = std::string("Z:") + VT_SOURCE_DIR + "/data/duvad.ttf";
  if (!plat::IsRegularFile(source))
    GTEST_SKIP() << "no font file to add at " << source << " (not under the compatibility layer)";
  bool fellBack = false;
  plat::ResolveFontFile("duvad", &fellBack);
  ASSERT_TRUE(fellBack) << "duvad is installed already: adding it would show nothing";
  ASSERT_TRUE(plat::CopyFileComplete(source, dir.at("pfd.dat")));
  ASSERT_TRUE(plat::RegisterFontFile(dir.at("pfd.dat")));
  EXPECT_EQ(plat::ResolveFontFile("duvad", &fellBack), "duvad");
  EXPECT_FALSE(fellBack);
  plat::ResetOutlineFonts();
  plat::ResolveFontFile("duvad", &fellBack);
  EXPECT_TRUE(fellBack) << "still added after the reset";
  EXPECT_TRUE(plat::RemoveFile(dir.at("pfd.dat")));
  EXPECT_FALSE(plat::FileExists(dir.at("pfd.dat")));
}

}  // namespace
