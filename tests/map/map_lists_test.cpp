// The display-list builder: its modes and leave paths as the run log, the
// mouse pointer and the recentre reference show them, the nested full
// rebuild of a recentre, the first-build stamp and the plot-point list.
#include "app/map/map_lists.h"

#include <functional>
#include <string>
#include <vector>

#include "app/gfx/compass_lists.h"
#include "app/map/airport_diagram_state.h"
#include "app/gfx/list_numbers.h"
#include "app/map/world_layer.h"
#include "tests/map/map_test_support.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/aircraft_state.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/gfx_state.h"

namespace {

using maptest::LogMessages;
using Words = std::vector<std::string>;

std::vector<int16_t> g_pointers;
void RecordPointer(int16_t p) {
  g_pointers.push_back(p);
}

class MapLists : public maptest::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    ResetAirportDiagramState();
    LogoDone = true;
    MapLat = 47.5;
    MapLon = 8.5;
    maptest::SetNavaids({maptest::Navaid("VOR", "ABC", 47, 8)});
    folder_.write("Veltrane.wrl",
                  maptest::WrlBytes({{0, 0, 0}, {1001, 2850, 510}, {1, 2860, 520}}));
    GfxCallbacks().glData = &glData;
    g_pointers.clear();
    WindowCallbacks().SetMousePointer = RecordPointer;
  }
  void TearDown() override {
    WindowCallbacks().SetMousePointer = nullptr;
    MapTest::TearDown();
  }
};

struct ModeCase {
  const char* name;
  std::function<void()> setup;
  int16_t mode;
  Words log;
  std::vector<int16_t> pointers;
};

TEST_F(MapLists, ModesWriteTheirProgressWordsAndShowTheBusyPointer) {
  const Words full = {
      "opt",           "fmc check",     "nofmc",      "apd file check", "apd file check end",
      "check DEM",     "check DEM end", "verify nav", "verify nav end", "showfix",
      "showils",       "showndb",       "showrwy",    "showairp",       "opt done 2",
      "opt done end 2"};
  const std::vector<ModeCase> cases = {
      {"recentre", [] {}, 1, {"opt", "opt done 1", "opt done end 1"}, {11, 0, 0}},
      {"full rebuild, no route from the FMC", [] {}, 2, full, {11, 0}},
      {"full rebuild with the FMC's route",
       [] { CduMode6 = 1; },
       2,
       {"opt", "fmc check", "awy check", "awy check end", "tmp check", "tmp check end",
        "pln check", "pln checkend", "apd file check", "apd file check end", "check DEM", "check DEM end",
        "verify nav", "verify nav end", "showfix", "showils", "showndb", "showrwy", "showairp",
        "opt done 2", "opt done end 2"},
       {11, 0}},
      {"recentre and full rebuild",
       [] {},
       0,
       {"opt", "fmc check", "nofmc", "apd file check", "apd file check end", "check DEM",
        "check DEM end", "verify nav", "verify nav end", "showfix", "showils", "showndb",
        "showrwy", "showairp", "opt done 0", "opt done end 0"},
       {11, 0, 0}},
      {"picked navaid", [] {}, 3, {"opt", "opt done 3", "opt done end 3"}, {11, 0}},
      {"any other mode", [] {}, 5, {"opt", "opt done 5", "opt done end 5"}, {11, 0}},
      {"a negative mode", [] {}, -1, {"opt", "opt done-1", "opt done end-1"}, {11, 0}},
      {"while the map is dragged", [] { MapDragged = true; }, 2, {}, {}},
      {"before the logo is over", [] { LogoDone = false; }, 2, {}, {}},
      {"map latitude exactly -1", [] { MapLat = -1.0; }, 2, {}, {}},
      {"map latitude just off -1", [] { MapLat = -1.0000001; }, 2, full, {11, 0}},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(c.name);
    vt_test::TempFolder here(true);  // a run log of its own
    here.write("Veltrane.wrl", maptest::WrlBytes({{0, 0, 0}, {1001, 2850, 510}}));
    CduMode6 = 0;
    MapDragged = false;
    LogoDone = true;
    MapLat = 47.5;
    LastInputTime = Now();  // no rebuild asked through the globe list
    ApdLoadedKey.clear();   // each full rebuild looks for the airport diagrams
    g_pointers.clear();
    glDeleteLists(kCompassCardList, 1);
    c.setup();
    glData(c.mode);
    EXPECT_EQ(LogMessages(), c.log);
    EXPECT_EQ(g_pointers, c.pointers);
    // The symbol lists are rebuilt unless the builder left at once.
    EXPECT_EQ(glIsList(kCompassCardList) == GL_TRUE, !MapDragged && LogoDone);
  }
}

struct OnlyCase {
  const char* name;
  int16_t mode;
  std::vector<int> rebuilt;  // of lists 2, 4000, 15, 20
};

TEST_F(MapLists, EachModeRebuildsOnlyItsOwnLists) {
  Settings.ShowVOR = true;
  const std::vector<OnlyCase> cases = {
      {"recentre: the world layer", 1, {2}},
      // The picked navaid's list with the layers: its label follows theirs.
      {"full rebuild: the navaid layers", 2, {4000, 15}},
      {"both", 0, {2, 4000, 15}},
      {"picked navaid", 3, {15}},
      {"plot points", 4, {20}},
      {"other modes: none", 7, {}},
  };
  for (const OnlyCase& c : cases) {
    SCOPED_TRACE(c.name);
    LastInputTime = Now();  // no nested rebuild through the globe list
    const std::vector<unsigned> lists = {kWorldOutlineList, kVorClassList, kFoundNavaidList,
                                         kPlotPointsList};
    for (unsigned l : lists) maptest::MarkerLists({l});
    // The marker replaced list 2 behind the world layer's back, which
    // otherwise keeps a list whose outline and settings are unchanged.
    WorldOutlineListKey = 0;
    glData(c.mode);
    std::vector<int> rebuilt;
    for (unsigned l : lists) {
      auto items = gl().CaptureFeedback([l] { glCallList(l); });
      if (maptest::Markers(items) != std::vector<int>{static_cast<int>(l)})
        rebuilt.push_back(static_cast<int>(l));
    }
    EXPECT_EQ(rebuilt, c.rebuilt);
  }
}

TEST_F(MapLists, RecentreMovesTheReferenceAndRebuildsTheWorldLayer) {
  glData(2);
  EXPECT_EQ(RecentreLat, 0);  // only the recentre moves it
  EXPECT_FALSE(glIsList(kWorldOutlineList));
  glData(1);
  EXPECT_EQ(RecentreLat, 47.5);
  EXPECT_EQ(RecentreLon, 8.5);
  EXPECT_TRUE(glIsList(kWorldOutlineList));
  EXPECT_EQ(WorldCount, 3);
}

TEST_F(MapLists, RecentreRunsTheDueFullRebuildInsideIt) {
  // The globe list, rebuilt by the recentre, asks for the full rebuild once
  // the last input is more than 2 s old; it runs to its end first.
  LastInputTime = Now() - 2.5f;
  glData(1);
  EXPECT_EQ(LogMessages(),
            (Words{"opt", "fmc check", "nofmc", "apd file check", "apd file check end",
                   "check DEM", "check DEM end", "verify nav", "verify nav end", "showfix",
                   "showils", "showndb", "showrwy", "showairp", "opt done 2", "opt done end 2",
                   "opt", "opt done 1", "opt done end 1"}));
  EXPECT_EQ(LastInputTime, 0);
  EXPECT_EQ(MainMousePointer, 0);
}

TEST_F(MapLists, FirstBuildTimeIsStampedOnceByACompletedRun) {
  MapDragged = true;
  glData(2);
  EXPECT_EQ(FirstBuildTime, 0);
  MapDragged = false;
  glData(3);
  EXPECT_EQ(FirstBuildTime, maptest::kStartOfDay);
  Advance(5);
  glData(2);
  EXPECT_EQ(FirstBuildTime, maptest::kStartOfDay);
}

TEST_F(MapLists, PlotPointsAreALineWithAVorAndANameEach) {
  crtWorld(1);
  maptest::MarkerLists({kSymbolTransformList, kVorList});
  PlotPointName = {"", "HOME", "AWAY"};
  PlotPointLat = {0, 1.0, 1.5};
  PlotPointLon = {0, 1.0, 2.0};
  TextTraceOn = true;
  glData(4);
  auto items = gl().CaptureFeedback([] { glCallList(kPlotPointsList); });
  auto lines = vt::test::LinesOf(items);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_FLOAT_EQ(lines[0].v[0].x, 60);
  EXPECT_FLOAT_EQ(lines[0].v[0].y, 60);
  EXPECT_FLOAT_EQ(lines[0].v[1].x, 120);
  EXPECT_FLOAT_EQ(lines[0].v[1].y, 90);
  EXPECT_NEAR(lines[0].v[0].color.r, 1, 0.01);  // yellow
  EXPECT_NEAR(lines[0].v[0].color.b, 0, 0.01);
  EXPECT_EQ(maptest::Markers(items), (std::vector<int>{7, 10, 7, 10}));
  Words labels;
  for (const TextTraceEntry& e : TextTraceLog)
    if (e.proc == "glRotText") labels.push_back(e.text);
  EXPECT_EQ(labels, (Words{"   HOME", "   AWAY"}));
}

}  // namespace
