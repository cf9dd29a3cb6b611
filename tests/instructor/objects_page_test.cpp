// The OBJECTS page end to end: the folder listing and its grid columns,
// loading and closing a file through the page's entries, the figures of the
// loaded file, the first view and its glide, and the keys' view hook.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/core/config_text.h"
#include "app/core/run_log.h"
#include "app/core/status_line.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/text.h"
#include "app/program/install_callbacks.h"
#include "app/program/main_cycle.h"
#include "app/core/startup_state.h"
#include "app/gfx/geo_place.h"
#include "app/gfx/object_lists.h"
#include "app/gfx/object_load.h"
#include "app/gfx/objects_state.h"
#include "app/gfx/fixed_pages_state.h"
#include "app/instructor/page_frame.h"
#include "app/instructor/page_registry.h"
#include "app/instructor/pages/objects_page.h"
#include "app/ui/keys/chain_steps.h"
#include "app/ui/keys/key_callbacks.h"
#include "app/ui/message_proc.h"
#include "tests/instructor/pages_fixture.h"

namespace {

class ObjectsPageTest : public vt_test::PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    InstallInstructorCallbacks();  // the program's wiring, as at start-up
    CurrentPage = "OBJECTS";
  }
  void TearDown() override {
    KeyCallbacks().ObjectView = {};
    PagesTest::TearDown();
  }
  void File(const std::string& name, const std::string& text) { folder_.write("objects/" + name, text); }
  // One frame of the page with a fresh grid, as the page frame runs it.
  static void Frame() {
    for (std::string& s : PageSlot) s.clear();
    ObjectsPage();
  }
  // A click on the entry, as the grid hands it to the menu actions.
  static void Choose(const std::string& item) { PageMenuSel(item, 1); }
};

std::string Twelve() {
  std::string t;
  for (int k = 0; k < 12; ++k) t += "OBJECT_DEF n" + std::to_string(k) + "\n";
  t += "OBJECT 3 0 10 0\nOBJECT 3 .05 10.01 0\nOBJECT 4 -122.4 37 0\nOBJECT 4 -122.35 37.5 0\n";
  return t;
}

TEST_F(ObjectsPageTest, TheFirstFrameListsTheNamesShowFromTheNext) {
  File("b.txt", "");
  File("a.obj", "");
  folder_.write("objects/sub/c.txt", "");
  File(".hidden.txt", "");
  Frame();
  EXPECT_TRUE(Slots().empty());
  EXPECT_EQ(ObjFileList, (std::vector<std::string>{"", "a.obj", "b.txt"}));
  Frame();
  EXPECT_EQ(Slots(), (std::map<int, std::string>{{1, "a.obj"}, {2, "b.txt"}}));

  // Another page clears the flag: coming back lists the folder anew, once.
  File("c.txt", "");
  CurrentPage = "SLEW";
  InstructorProcExtra();
  CurrentPage = "OBJECTS";
  Frame();
  Frame();
  EXPECT_EQ(ObjFileList, (std::vector<std::string>{"", "a.obj", "b.txt", "c.txt"}));
  EXPECT_EQ(PageSlot[3], "c.txt");
}

// With no object file to list, the status line says where they are looked
// for (the working folder's objects/), in the run log too; a file to list
// says nothing.
TEST_F(ObjectsPageTest, WithNoFilesTheStatusLineSaysWhereTheyAreLookedFor) {
  const std::string said = "NO OBJECT FILES IN " + folder_.path() + "/objects";
  struct Case {
    const char* name;
    const char* file;  // written under the working folder first; "" none
    bool saysIt;
  } cases[] = {
      {"no objects folder", "", true},
      {"a folder with only a subfolder", "objects/sub/c.txt", true},
      {"a file to list", "objects/a.obj", false},
  };
  TextTraceOn = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (*c.file) folder_.write(c.file, "");
    ShowStatus("");
    ObjectCount = 0;  // listed anew, as on entering the page
    Frame();
    TextTraceLog.clear();
    MessageProc();
    std::vector<std::string> drawn;
    for (const auto& t : TextTraceLog) drawn.push_back(t.text);
    // The words in capitals, the folder as it is spelt.
    EXPECT_EQ(drawn, c.saysIt ? std::vector<std::string>{said} : std::vector<std::string>{});
  }
  TextTraceOn = false;
  TextTraceLog.clear();
  EXPECT_NE(folder_.read(RunLogFileName()).find(said), std::string::npos);
}

// A working folder whose name holds letters beyond ASCII, in UTF-8 as a
// Linux file system spells them: the status line (drawn in Windows-1252)
// shows the letters its font has, a small accented one (no glyph) in plain
// letters, and "?" for one Windows-1252 lacks; the run log keeps the name
// as it is.
TEST_F(ObjectsPageTest, AFolderNamedInUtf8IsDrawnWithItsLetters) {
  const std::string utf8 = "w\xC3\xB6rds_\xC2\xA9_\xC3\x89_\xCE\xA9";  // wörds_©_É_Ω
  const std::string shown = "words_\xA9_\xC9_?";
  ASSERT_EQ(mkdir(folder_.at(utf8).c_str(), 0755), 0);
  ASSERT_EQ(chdir(folder_.at(utf8).c_str()), 0);
  ShowStatus("");
  ObjectCount = 0;
  Frame();
  TextTraceLog.clear();
  TextTraceOn = true;
  MessageProc();
  TextTraceOn = false;
  std::vector<std::string> drawn;
  for (const auto& t : TextTraceLog) drawn.push_back(t.text);
  TextTraceLog.clear();
  const std::string log = folder_.read(utf8 + "/" + RunLogFileName());
  ASSERT_EQ(chdir(folder_.path().c_str()), 0);
  EXPECT_EQ(drawn, std::vector<std::string>{"NO OBJECT FILES IN " + folder_.path() + "/" + shown +
                                            "/objects"});
  EXPECT_NE(log.find("NO OBJECT FILES IN " + folder_.path() + "/" + utf8 + "/objects"),
            std::string::npos)
      << log;
}

TEST_F(ObjectsPageTest, NamesFillEveryOtherColumnAndOnlyThe95ThatFit) {
  for (int k = 1; k <= 120; ++k) {
    char name[16];
    std::snprintf(name, sizeof name, "f%03d.txt", k);
    File(name, "");
  }
  Frame();
  Frame();
  const auto slots = Slots();
  EXPECT_EQ(slots.size(), 95u);
  EXPECT_EQ(slots.at(19), "f019.txt");
  EXPECT_EQ(slots.at(45), "f020.txt");  // column 2, row 1
  EXPECT_EQ(slots.at(177), "f077.txt");  // column 8, row 1
  EXPECT_EQ(slots.rbegin()->first, 195);
  EXPECT_EQ(slots.rbegin()->second, "f095.txt");
  EXPECT_EQ(slots.count(23), 0u);  // odd columns stay free
}

TEST_F(ObjectsPageTest, ALoadedFileShowsItsFiguresAndItsChosenDefinition) {
  File("town.txt", Twelve());
  Frame();
  Choose("town.txt");
  ObjectSel = 3;
  Frame();
  EXPECT_EQ(PageSlot[1], "town.txt*");
  EXPECT_EQ(PageSlot[2], "CLOSE OBJECT");
  EXPECT_EQ(PageSlot[4], "NUMBER OF OBJECTS 12");
  EXPECT_EQ(PageSlot[5], "SELECTED OBJECT  3");
  EXPECT_EQ(PageSlot[6], "NAME N3");
  EXPECT_EQ(PageSlot[7], "POINTS  2");
  EXPECT_EQ(PageSlot[8], "EXTENT  .05");
  EXPECT_EQ(PageSlot[11], "");
  ObjectSel = 4;
  Frame();
  EXPECT_EQ(PageSlot[9], "XMAX -122.35");
  EXPECT_EQ(PageSlot[12], "XMIN -122.4");
  EXPECT_EQ(PageSlot[10], "YMAX  37.5");
  // Past the last definition the selection stops at the empty entry.
  ObjectSel = 40;
  Frame();
  EXPECT_EQ(ObjectSel, 12);
  EXPECT_EQ(PageSlot[6], "NAME ");
  EXPECT_EQ(PageSlot[7], "POINTS  0");
  EXPECT_EQ(PageSlot[16].substr(0, 3), "X  ");  // centred on the placements' box
  EXPECT_EQ(PageSlot[19].substr(0, 2), "V ");
}

TEST_F(ObjectsPageTest, AFileWithBothKindsShowsTheModelCountsInSlotsFiveToSeven) {
  File("both.obj", "OBJECT_DEF a\nOBJECT 0 1 1 0\nPOINT_COUNTS 3 0 0 5\nVT 1 1 1\nTRIS 0 3\n");
  Frame();
  Choose("both.obj");
  Frame();
  EXPECT_EQ(PageSlot[4], "NUMBER OF OBJECTS 1");
  EXPECT_EQ(PageSlot[5], "VERT  3");
  EXPECT_EQ(PageSlot[6], "IDX  5");
  EXPECT_EQ(PageSlot[7], "TRIS  1");
  EXPECT_EQ(PageSlot[8], "EXTENT  0");
}

TEST_F(ObjectsPageTest, FirstViewAndItsGlide) {
  struct Row {
    const char* name;
    std::string file, text;
    double scale, offX, offZ;
  } rows[] = {
      // Centred, and the largest half-span sized to 300 units across or 150
      // up and down (depth counting as height): here the 104 units of depth.
      {"a model", "m.obj", "VT -10 0 4\nVT 30 20 -100\n", 150.0 / 52, -10, 48},
      {"nothing drawn: nothing to frame", "p.txt", "PROPERTY a\n", 1, 0, 0},
      {"all points at the origin", "z.obj", "VT 0 0 0\nVT 0 0 0\n", 1, 0, 0},
      {"a file that vanished loads as empty", "gone.txt", "", 1, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Choose("CLOSE OBJECT");
    if (r.file != "gone.txt") File(r.file, r.text);
    ObjRotY = 12;
    ObjectSel = 1;
    Choose(r.file);
    EXPECT_EQ(ObjectFile, r.file);
    EXPECT_FALSE(SuppressPaint);
    EXPECT_FALSE(ScanInfo.Visible);
    EXPECT_DOUBLE_EQ(ObjScale, r.scale);
    EXPECT_DOUBLE_EQ(ObjOffX, r.offX);
    EXPECT_DOUBLE_EQ(ObjOffZ, r.offZ);
    EXPECT_EQ(ObjRotY, 12);  // the view's turn and selection stay
    EXPECT_EQ(ObjectSel, 1);
    EXPECT_TRUE(gl_->IsList(kObjectModelList));
  }
  Frame();  // the first frame after a close only lists the folder
  EXPECT_TRUE(Slots().empty());
  ObjViewShown = {};
  Frame();
  EXPECT_DOUBLE_EQ(ObjViewShown[6], ObjScale / 20);
  EXPECT_DOUBLE_EQ(ObjViewShown[1], 12.0 / 20);
  Frame();
  EXPECT_DOUBLE_EQ(ObjViewShown[1], 12.0 / 20 + (12 - 12.0 / 20) / 20);
}

TEST_F(ObjectsPageTest, LoadRunsOneCycleFirstAndEndsWithRepaintAllowed) {
  File("d.txt", "POINT_COUNTS 99999999 0 0 99999999\nOBJECT 7 1 1 1\nIDX 5\nTRIS 0 3\n");
  PageSlot[40] = "old";
  PageSlot[41] = "kept";
  CycleTraceOn = true;
  CycleTrace.clear();
  LoadObjectFile("d.txt");
  CycleTraceOn = false;
  EXPECT_FALSE(CycleTrace.empty());
  EXPECT_EQ(PageSlot[40], "");
  EXPECT_EQ(PageSlot[41], "kept");
  EXPECT_FALSE(SuppressPaint);
  EXPECT_FALSE(ScanInfo.Visible);
  EXPECT_EQ(ScanInfo.Text, "Ready");
  EXPECT_EQ(LogLinesEnding("POINT_COUNTS line(s) with a negative or oversized count skipped").size(), 1u);
  EXPECT_EQ(LogLinesEnding("OBJECT line(s) naming no definition skipped").size(), 1u);
  EXPECT_EQ(LogLinesEnding("triangle(s) naming missing indices or vertices skipped").size(), 1u);
}

TEST_F(ObjectsPageTest, LoadsOnlyNamesWithAPointAndOnlyWhileNoneIsLoaded) {
  File("a.txt", "OBJECT_DEF a\n");
  File("b.txt", "OBJECT_DEF b\nOBJECT_DEF c\n");
  Choose("NOFILE");
  EXPECT_EQ(ObjectFile, "");
  Choose("a.txt");
  Choose("b.txt");
  EXPECT_EQ(ObjectFile, "a.txt");
  EXPECT_EQ(Objects.size(), 2u);

  // Closing forgets the name and lists the folder again; the tables stay.
  Frame();
  Choose("CLOSE OBJECT");
  EXPECT_EQ(ObjectFile, "");
  EXPECT_EQ(ObjFileList.size(), 1u);
  EXPECT_EQ(ObjectCount, 0);
  EXPECT_EQ(Objects.size(), 2u);
  Frame();
  EXPECT_TRUE(Slots().empty());
  Choose("b.txt");
  EXPECT_EQ(Objects.size(), 3u);

  // Elsewhere a file name is no object entry.
  Choose("CLOSE OBJECT");
  CurrentPage = "SLEW";
  Choose("a.txt");
  EXPECT_EQ(ObjectFile, "");
}

TEST_F(ObjectsPageTest, TheGridOffersNamesAndCloseAsEntries) {
  EXPECT_TRUE(UnmarkedButton("OBJECTS", 1, "a.txt"));
  File("a.txt", "OBJECT_DEF a\n");
  Choose("a.txt");
  EXPECT_TRUE(UnmarkedButton("OBJECTS", 2, "CLOSE OBJECT"));
  EXPECT_FALSE(UnmarkedButton("OBJECTS", 4, "NUMBER OF OBJECTS 1"));
  EXPECT_FALSE(UnmarkedButton("OBJECTS", 1, "a.txt*"));
}

TEST_F(ObjectsPageTest, FullStopStepsTheSelectionToTheEmptyEntryAndStops) {
  KeyCallbacks().ObjectView = ObjectViewHook;
  File("three.txt", "OBJECT_DEF a\nOBJECT_DEF b\nOBJECT_DEF c\nOBJECT 1 4 5 0\nOBJECT 1 6 9 0\n");
  Choose("three.txt");
  std::vector<int> seen;
  for (int k = 0; k < 4; ++k) {
    int16_t key = 190, shift = 0;
    ObjectPageKeys(key, shift);
    seen.push_back(ObjectSel);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 3}));
  Frame();
  Frame();
  EXPECT_EQ(PageSlot[6], "NAME ");
  EXPECT_EQ(PageSlot[8], "EXTENT  0");
  int16_t key = 188, shift = 0;
  ObjectPageKeys(key, shift);
  ObjectPageKeys(key, shift);
  EXPECT_EQ(ObjectSel, 1);
  // Definition b's placements, drawn in metres from the file's origin (its
  // own south-west corner), framed by their height.
  double east = 0, north = 0;
  GeoMetres(6, 9, east, north);
  EXPECT_NEAR(ObjScale, 150 / (north / 2), 1e-12);
  EXPECT_NEAR(ObjOffX, -east / 2, 1e-6);
  EXPECT_NEAR(ObjOffY, -north / 2, 1e-6);
}

// A file of placements and outlines is drawn in metres from its origin:
// its first view centres those metres, not the degrees the file gives.
TEST_F(ObjectsPageTest, AGeographicFileIsFramedInTheMetresItIsDrawnIn) {
  File("field.txt",
       "OBJECT_DEF a\nOBJECT 0 8 47 0\nPOLYGON_DEF p\nBEGIN_POLYGON 0\n"
       "POLYGON_POINT 8 47 0 0\nPOLYGON_POINT 8.01 47 0 0\nPOLYGON_POINT 8.01 47.01 0 0\n"
       "END_POLYGON\n");
  Choose("field.txt");
  EXPECT_EQ(ObjOriginLon, 8);
  EXPECT_EQ(ObjOriginLat, 47);
  // 0.01 degree is 760.58 m east and 1111.70 m north at 47 degrees.
  EXPECT_NEAR(ObjOffX, -760.58 / 2, 0.05);
  EXPECT_NEAR(ObjOffY, -1111.70 / 2, 0.05);
  EXPECT_NEAR(ObjScale, 150 / (1111.70 / 2), 1e-4);
  // E frames it the same way again.
  KeyCallbacks().ObjectView = ObjectViewHook;
  ObjScale = 1;
  ObjOffX = ObjOffY = 0;
  int16_t key = 'E', shift = 0;
  ObjectPageKeys(key, shift);
  EXPECT_NEAR(ObjOffY, -1111.70 / 2, 0.05);
  EXPECT_NEAR(ObjScale, 150 / (1111.70 / 2), 1e-4);
}

}  // namespace
