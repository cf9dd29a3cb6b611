// Loading a large object file in slices on the event loop: the same tables,
// view and drawing as one parse, the page and its keys quiet and repaint
// suppressed until the last slice, the loop running in between, requests
// during a load refused, and a slice that fails loading the file as empty.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/core/startup_state.h"
#include "app/gfx/object_file.h"
#include "app/gfx/object_frame.h"
#include "app/gfx/object_lists.h"
#include "app/gfx/object_load.h"
#include "app/gfx/object_load_state.h"
#include "app/gfx/objects_state.h"
#include "app/program/install_callbacks.h"
#include "app/gfx/fixed_pages_state.h"
#include "app/instructor/page_frame.h"
#include "app/instructor/pages/objects_page.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/timers.h"
#include "tests/instructor/pages_fixture.h"
#include "tests/support/absorbed.h"

namespace {

// A scenery-and-model file of about 11 lines a block, CR LF ended: labels
// that change at every placement, two-polygon outlines, vertices, index
// and triangle lines, and now and then a line the reader skips.
std::string Large(int blocks) {
  std::string t = "OBJECT_DEF tower\r\nOBJECT_DEF mast\r\nPOLYGON_DEF field\r\nPOLYGON_DEF lake\r\n";
  t += "POINT_COUNTS " + std::to_string(3 * blocks) + " 0 0 " + std::to_string(10 * blocks) + "\r\n";
  for (int i = 0; i < blocks; ++i) {
    const std::string lon = std::to_string(10 + (i % 97) * 0.0001), lat = std::to_string(45 + (i % 89) * 0.0001);
    t += "OBJECT " + std::to_string(i % 2) + " " + lon + " " + lat + " 0\r\n";
    t += "BEGIN_POLYGON " + std::to_string(i % 2) + "\r\nPOLYGON_POINT " + lon + " " + lat +
         " 0 0\r\nPATCH_VERTEX " + lat + " " + lon + " 1 0\r\nEND_POLYGON\r\n";
    for (int k = 0; k < 3; ++k)
      t += "VT " + std::to_string((i * 7 + k * 13) % 301 - 150) + " " + std::to_string((i * 3 + k) % 211 - 100) +
           " " + std::to_string(k) + "\r\n";
    // Every 50th block's third triangle names a vertex that is not there.
    t += "IDX10";
    for (int k = 0; k < 10; ++k) t += " " + std::to_string(k == 8 && i % 50 == 0 ? 99999999 : (3 * i + k) % (3 * blocks));
    t += "\r\nTRIS " + std::to_string(10 * i) + " 9\r\n";
    if (i % 1000 == 999) t += "OBJECT 9 1 1 1\r\nPROPERTY x\r\n";
  }
  return t;
}

// What a load leaves: tables, box, first view and the geographic origin.
struct Loaded {
  std::vector<ObjectEntry> objects;
  std::vector<ObjectPlacement> placements;
  std::vector<PolygonDefEntry> defs;
  std::vector<PolygonPoint> points;
  std::vector<TriangleRun> runs;
  std::vector<ObjVertex> vertices;
  std::vector<int32_t> indices;
  std::vector<double> values;
  bool operator==(const Loaded&) const = default;
  static Loaded Now() {
    return {Objects,     ObjPlacements, ObjPolyDefs, ObjPolyPoints, ObjTriRuns, ObjVertices, ObjIndices,
            {ObjMinX, ObjMinY, ObjMinZ, ObjMaxX, ObjMaxY, ObjMaxZ, ObjExtent, ObjScale, ObjOffX, ObjOffY,
             ObjOffZ, ObjOriginLat, ObjOriginLon, ObjDrawnBox[0], ObjDrawnBox[1], ObjDrawnBox[2],
             ObjDrawnBox[3], ObjDrawnBox[4], ObjDrawnBox[5], static_cast<double>(ObjDrawnPoints)}};
  }
};

int gSlices = 0;
int gFailAt = 0;
bool gScanInfoAtFailure = false;

void CountSlice() {
  ++gSlices;
}

void FailSlice() {
  if (++gSlices != gFailAt) return;
  gScanInfoAtFailure = ScanInfo.Visible;
  throw std::runtime_error("disk gone");
}

class ObjectLoadSlicesTest : public vt_test::PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    InstallInstructorCallbacks();
    CurrentPage = "OBJECTS";
    gSlices = 0;
    ObjectSliceProbe = CountSlice;
  }
  void File(const std::string& name, const std::string& text) { folder_.write("objects/" + name, text); }
  static void Choose(const std::string& item) { PageMenuSel(item, 1); }
  // The event loop, a virtual millisecond a pass, until the load is done.
  static int RunLoad() {
    int passes = 0;
    while (ObjectLoading && passes < 100000) {
      plat::AdvanceVirtualMs(1);
      plat::PumpEventsOnce();
      ++passes;
    }
    return passes;
  }
  // The model list drawn on a cleared window, every pixel read back.
  static std::vector<unsigned char> Picture() {
    glViewport(0, 0, gl_->width(), gl_->height());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-400, 400, -400, 400, -1000, 1000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gl_->Clear();
    glCallList(kObjectModelList);
    glFinish();
    std::vector<unsigned char> px(static_cast<size_t>(gl_->width() * gl_->height() * 4));
    glReadPixels(0, 0, gl_->width(), gl_->height(), GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
  }
  // Pixels with any colour (RGBA bytes as Picture reads them).
  static int Ink(const std::vector<unsigned char>& px) {
    int n = 0;
    for (size_t i = 0; i + 3 < px.size(); i += 4) n += (px[i] | px[i + 1] | px[i + 2]) != 0;
    return n;
  }
};

TEST_F(ObjectLoadSlicesTest, ALargeFileLoadsInSlicesToWhatOneParseGives) {
  const std::string text = Large(6000);  // about 66,000 lines
  File("big.obj", text);
  Choose("big.obj");
  EXPECT_TRUE(ObjectLoading);
  EXPECT_TRUE(SuppressPaint);
  EXPECT_TRUE(ScanInfo.Visible);
  EXPECT_FALSE(gl_->IsList(kObjectModelList));  // no half-built model to draw
  RunLoad();
  ASSERT_FALSE(ObjectLoading);
  EXPECT_GT(gSlices, 4);  // 66,000 lines at 20,000 a slice, then the model
  EXPECT_GT(ObjectModelPieces.size(), 1u);
  EXPECT_FALSE(SuppressPaint);
  EXPECT_FALSE(ScanInfo.Visible);
  EXPECT_EQ(ObjectFile, "big.obj");
  const Loaded sliced = Loaded::Now();
  const auto slicedPicture = Picture();
  EXPECT_EQ(LogLinesEnding("6 OBJECT line(s) naming no definition skipped").size(), 1u);
  EXPECT_EQ(LogLinesEnding("120 triangle(s) naming missing indices or vertices skipped").size(), 1u);

  // The same file read and compiled in one piece.
  ClearObjects();
  ParseObjectText(text);
  EXPECT_EQ(CompileObjectModel(), 120);
  const ObjectViewFrame first = FrameDrawnBox();
  ObjScale = first.scale;
  ObjOffX = first.offX;
  ObjOffY = first.offY;
  ObjOffZ = first.offZ;
  EXPECT_TRUE(Loaded::Now() == sliced);
  EXPECT_GT(sliced.vertices.size(), 18000u);
  EXPECT_NE(sliced.values[11], 0);  // the origin was placed
  const auto wholePicture = Picture();
  EXPECT_TRUE(wholePicture == slicedPicture);
  EXPECT_GT(Ink(wholePicture), 1000);
}

// Between two slices the event loop runs (a timer fires with slices still
// to come), the page shows nothing and its keys find no view; after the
// last, repaint is allowed and the page shows the file.
TEST_F(ObjectLoadSlicesTest, TheLoopRunsBetweenSlicesWithThePageQuiet) {
  ObjectSliceLines = 500;
  File("mid.txt", Large(400));
  struct Seen {
    int slices;
    bool suppressed;
    size_t slotsWritten;
    bool view;
  };
  std::vector<Seen> seen;
  plat::UiTimer watch("watch", 1, true, [&] {
    for (std::string& s : PageSlot) s.clear();
    ObjectsPage();
    seen.push_back({gSlices, SuppressPaint, Slots().size(), ObjectViewHook() != nullptr});
  });
  Choose("mid.txt");
  const int afterFirst = gSlices;
  EXPECT_EQ(afterFirst, 1);
  RunLoad();
  watch.SetEnabled(false);
  const int total = gSlices;
  EXPECT_GT(total, 10);
  int between = 0;
  for (const Seen& s : seen) {
    if (s.slices >= total) continue;
    ++between;
    EXPECT_TRUE(s.suppressed);
    EXPECT_EQ(s.slotsWritten, 0u);
    EXPECT_FALSE(s.view);
  }
  EXPECT_GE(between, total - 2);  // after every slice but the first or the last
  EXPECT_FALSE(SuppressPaint);
  for (int frame = 0; frame < 2; ++frame) {  // a first visit's first frame only lists the folder
    for (std::string& s : PageSlot) s.clear();
    ObjectsPage();
  }
  EXPECT_EQ(PageSlot[1], "mid.txt*");
  EXPECT_EQ(PageSlot[4], "NUMBER OF OBJECTS 2");
  EXPECT_NE(ObjectViewHook(), nullptr);
  // The continuation is over: more passes run no slice.
  RunLoad();
  for (int k = 0; k < 5; ++k) {
    plat::AdvanceVirtualMs(5);
    plat::PumpEventsOnce();
  }
  EXPECT_EQ(gSlices, total);
}

// The file being loaded is the loaded file: another file or a close asked
// for meanwhile is refused with a log line, and the load goes on.
TEST_F(ObjectLoadSlicesTest, RequestsDuringALoadAreRefused) {
  ObjectSliceLines = 500;
  File("a.txt", Large(300));
  File("b.txt", "OBJECT_DEF b\n");
  Choose("a.txt");
  ASSERT_TRUE(ObjectLoading);
  Choose("b.txt");
  Choose("CLOSE OBJECT");
  EXPECT_EQ(LogLinesEnding("refused: a.txt is still loading").size(), 2u);
  EXPECT_EQ(ObjectFile, "a.txt");
  RunLoad();
  EXPECT_EQ(ObjectFile, "a.txt");
  EXPECT_EQ(Objects.size(), 3u);
  EXPECT_EQ(ObjPlacements.size(), 301u);
  Choose("CLOSE OBJECT");
  EXPECT_EQ(ObjectFile, "");
  Choose("b.txt");
  EXPECT_EQ(ObjectFile, "b.txt");
  EXPECT_EQ(Objects.size(), 2u);
}

// A slice that fails, while parsing or while compiling the model, leaves
// no half-built tables or lists: the file loads as empty, repaint allowed,
// and no slice runs after it. The next load starts afresh.
TEST_F(ObjectLoadSlicesTest, ASliceThatFailsLoadsTheFileAsEmpty) {
  ObjectSliceLines = 500;
  File("mid.obj", Large(400));  // about 4,400 lines: nine slices of parsing
  struct Row {
    const char* name;
    int failAt;
    bool parsing;
  } rows[] = {{"while parsing", 3, true}, {"while compiling the model", 12, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Choose("CLOSE OBJECT");
    gSlices = 0;
    gFailAt = r.failAt;
    ObjectSliceProbe = FailSlice;
    {
      ExpectAbsorbed expect(1);
      Choose("mid.obj");
      RunLoad();
    }
    EXPECT_EQ(gScanInfoAtFailure, r.parsing);
    EXPECT_EQ(gSlices, r.failAt);
    EXPECT_FALSE(ObjectLoading);
    EXPECT_FALSE(SuppressPaint);
    EXPECT_FALSE(ScanInfo.Visible);
    EXPECT_EQ(ObjectFile, "mid.obj");
    EXPECT_EQ(Objects.size(), 1u);
    EXPECT_EQ(ObjPolyPoints.size(), 1u);
    EXPECT_EQ(ObjVertices.size(), 1u);
    EXPECT_EQ(ObjIndices.size(), 1u);
    EXPECT_DOUBLE_EQ(ObjScale, 1);  // nothing drawn: nothing to frame
    EXPECT_TRUE(ObjectModelPieces.empty());
    EXPECT_TRUE(gl_->IsList(kObjectModelList));
    EXPECT_EQ(Ink(Picture()), 0);
    for (int k = 0; k < 5; ++k) {
      plat::AdvanceVirtualMs(5);
      plat::PumpEventsOnce();
    }
    EXPECT_EQ(gSlices, r.failAt);
  }
  EXPECT_EQ(LogLinesEnding("mid.obj: reading failed, loaded as empty").size(), 2u);

  ObjectSliceProbe = CountSlice;
  Choose("CLOSE OBJECT");
  Choose("mid.obj");
  RunLoad();
  EXPECT_EQ(Objects.size(), 3u);
  EXPECT_EQ(ObjPlacements.size(), 401u);
}

}  // namespace
