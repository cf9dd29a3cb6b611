// The font makers of the start-up and the editor's font.
#include "app/gfx/fonts.h"

#include "app/core/run_log.h"
#include "app/core/step_guard.h"
#include "platform/message_box.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/temp_folder.h"

namespace {

using vt::test::GlHarness;

// The temporary folder is made after the GL fixture is up, and each test gets its own, so a log
// line from one test cannot show in the next.
class Fonts : public vt::test::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    tmp_ = std::make_unique<vt_test::TempFolder>(true);  // the run log goes here
  }
  void TearDown() override {
    // These are glyph lists 1032 to 1201 and 2032 to 2201 of the display font, which some tests
    // leave behind. OpenGL ignores names that have no list, so tests that freed them already are
    // unaffected.
    glDeleteLists(1032, 170), glDeleteLists(2032, 170);
    tmp_.reset();
  }
  // Gives the text <missing> when no log was written, which is how a test sees that nothing was
  // logged.
  std::string RunLog() const { return tmp_->read(RunLogFileName()); }
  std::unique_ptr<vt_test::TempFolder> tmp_;
};

TEST_F(Fonts, MakersBuildTheirRanges) {
  // fill and outline are list bases: the glyph of code c is list base + c, so code 65 of the
  // display font is list 1065.
  struct Row {
    const char* name;
    void (*maker)(int32_t&, std::string&, int32_t, int32_t, int32_t, int32_t);
    const char* face;
    GLuint fill, outline;
  };
  const Row rows[] = {{"display font", MakeOutlineFont, "duvad", 1000, 2000},
                      {"console font", MakeConsoleFont, "Lucida Console", 41000, 42000},
                      {"label font", MakeOutlineFont2, "Tahoma", 16000, 17000}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    int32_t base = 0;
    std::string face = r.face;
    r.maker(base, face, 24, 200, 0, 16777215);
    EXPECT_NE(base, 0);
    EXPECT_TRUE(GlHarness::IsList(base));  // the 96 reserved names
    // Both sets must hold exactly codes 32 to 201, that is 170 lists, so the names just outside
    // each end are checked as absent.
    for (GLuint b : {r.fill, r.outline}) {
      EXPECT_FALSE(GlHarness::IsList(b + 31));
      EXPECT_TRUE(GlHarness::IsList(b + 32));
      EXPECT_TRUE(GlHarness::IsList(b + 201));
      EXPECT_FALSE(GlHarness::IsList(b + 202));
    }
    // Freed in each pass because TearDown knows only the display font's ranges, not those at
    // 41000, 42000, 16000 and 17000.
    glDeleteLists(r.fill + 32, 170), glDeleteLists(r.outline + 32, 170);
    glDeleteLists(base, 96);
  }
  EXPECT_EQ(RunLog(), "<missing>");  // every face was had: nothing to log
}

// The face is passed by reference and the maker overwrites it, so a caller must not count on its
// own name afterwards.
TEST_F(Fonts, ConsoleMakerRenamesTheCallersFace) {
  int32_t base = 0;
  std::string face = "Arial";
  MakeConsoleFont(base, face, 24, 200, 0, 16777215);
  EXPECT_EQ(face, "Lucida Console");
  glDeleteLists(41032, 170), glDeleteLists(42032, 170), glDeleteLists(base, 96);
}

TEST_F(Fonts, FaceThatCannotBeHadIsLoggedAndDrawnWithTheDisplayFont) {
  int32_t base = 0;
  std::string face = "NoSuchFace";
  MakeOutlineFont(base, face, 24, 200, 0, 16777215);
  EXPECT_TRUE(GlHarness::IsList(1065));
  const std::string log = RunLog();
  EXPECT_NE(log.find("Font NoSuchFace not available, drawn with "), std::string::npos) << log;
  EXPECT_NE(log.find("DejaVuSansCondensed"), std::string::npos) << log;
  // One line for the face, not one per glyph set.
  EXPECT_EQ(log.find("NoSuchFace", log.find("NoSuchFace") + 1), std::string::npos);
  glDeleteLists(base, 96);
}

TEST_F(Fonts, NoListNamesWithoutAContextIsLoggedAndTheBuildGoesOn) {
  // Starts at -1 so that the 0 expected below can only come from the maker writing it.
  int32_t base = -1;
  std::string face = "duvad";
  gl().ReleaseCurrent();
  MakeOutlineFont(base, face, 24, 200, 0, 16777215);
  // The context has to be current again before IsList can ask about lists and before TearDown
  // deletes them.
  gl().MakeCurrent();
  EXPECT_EQ(base, 0);
  EXPECT_NE(RunLog().find("Unable to create font\r\n"), std::string::npos) << RunLog();
  EXPECT_FALSE(GlHarness::IsList(1065));
}

TEST_F(Fonts, ItalicOutOfRangeStopsBeforeAnythingIsBuilt) {
  int32_t base = 0;
  std::string face = "duvad";
  // 256 is one more than a byte can hold; the throw has to come before base is written or list
  // 1065 exists.
  EXPECT_THROW(MakeOutlineFont(base, face, 24, 200, 256, 16777215), StepFailed);
  EXPECT_FALSE(GlHarness::IsList(1065));
  EXPECT_EQ(base, 0);
}

TEST(FontFaceBytes, FillsTheFaceField) {
  struct Row {
    const char* name;
    std::string face;
    size_t zeroAt;  // 32: untouched field
  };
  const Row rows[] = {{"Tahoma", "Tahoma", 6},
                      {"empty leaves the field", "", 32},
                      {"too long is cut to 31", std::string(40, 'x'), 31},
                      {"exactly 31", std::string(31, 'y'), 31}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    std::array<uint8_t, 32> field;
    // The filler makes untouched bytes visible: for Tahoma, bytes 0 to 5 are the letters, byte 6
    // is zero and bytes 7 to 31 must still be 0xAA.
    field.fill(0xAA);
    FontFaceBytes(field, r.face);
    for (size_t i = 0; i < 32; ++i) {
      // The second condition keeps the empty face out of this branch; with zeroAt 32 each of the
      // 32 bytes must then still be the filler.
      if (i < r.zeroAt && r.zeroAt < 32)
        EXPECT_EQ(field[i], uint8_t(r.face[i])) << i;
      else if (i == r.zeroAt)
        EXPECT_EQ(field[i], 0) << i;
      else
        EXPECT_EQ(field[i], 0xAA) << i;
    }
  }
}

TEST_F(Fonts, EditorFontCoversCodes10To207) {
  std::vector<plat::MessageBoxCall> boxes;
  plat::SetMessageBoxSink([&](const plat::MessageBoxCall& c) {
    boxes.push_back(c);
    return 1;
  });
  int32_t created = 0;
  Create3dFont3(created, "fixed", 24, 500, 0, 16777215);
  // The sink holds a reference to the local boxes, so it is removed before that vector goes out of
  // scope.
  plat::SetMessageBoxSink(nullptr);
  EXPECT_EQ(created, 1);
  EXPECT_TRUE(boxes.empty());
  struct Row {
    GLuint list;
    bool exists;
  };
  // The two sets stand at bases 21300 and 21800: code 10 is list 21310 and code 207 is list 21507,
  // with the neighbours on either side absent.
  const Row rows[] = {{21309, false}, {21310, true},  {21332, true},  {21365, true},
                      {21507, true},  {21508, false}, {21809, false}, {21810, true},
                      {21865, true},  {22007, true},  {22008, false}};
  for (const auto& r : rows) EXPECT_EQ(GlHarness::IsList(r.list), r.exists) << r.list;
  glDeleteLists(21310, 198), glDeleteLists(21810, 198);
}

}  // namespace
