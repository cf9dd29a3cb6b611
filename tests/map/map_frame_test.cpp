// The map frame end to end on an offscreen context: a small navaid
// database, a world outline and a coastline shape file in the working
// folder, the aircraft north-east of Zurich (47.5 N, 8.5 E), frames on
// virtual time. Checked: the frame's paths, where the world layer, the
// coastlines and symbols land in the window at a known zoom, which layer
// lists each zoom calls, the rebuild 2 s after the last input, the
// recentre in nautical miles, the own aircraft, and after every frame a
// matrix depth of 0.
#include "app/map/map_frame.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/link_api.h"
#include "app/core/map_frame_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/compass_lists.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/list_numbers.h"
#include "app/gfx/world_shapes.h"
#include "app/map/map_lists.h"
#include "app/map/navaid_symbols.h"
#include "app/map/world_layer.h"
#include "app/navdata/navaid_db.h"
#include "app/navdata/navdata_state.h"
#include "app/program/link_poll.h"
#include "tests/map/map_test_support.h"
#include "tests/navdata/shape_writer.h"
#include "tests/support/absorbed.h"
#include "tests/support/standin_fixture.h"

namespace {

using maptest::CountLog;
using maptest::MapToWindow;
using maptest::Markers;
using vt::test::FeedbackItem;

constexpr double kLat = 47.5, kLon = 8.5;  // map units (510, 2850)

// The outline: one polyline from the aircraft 30 minutes east and 20 north,
// then on to 8 E 48 N... in minutes of arc.
std::string OutlineFile() {
  return maptest::WrlBytes({{0, 0, 0}, {1001, 2850, 510}, {1, 2870, 540}, {1, 2900, 600}});
}

// The navaid database: records in ascending latitude.
std::string DatabaseFile() {
  std::vector<NavaidRecord> recs = {
      maptest::Navaid("NDB", "SUL", 47.2, 8.3, 350, 100),
      maptest::Navaid("VOR", "ZUE", 47.59, 8.82, 110.05f, 200),
      maptest::Navaid("FIX", "ABESI", 47.7, 8.4, 0, 40),
  };
  std::string bytes(recs.size() * kNavaidRecordSize, '\0');
  for (size_t i = 0; i < recs.size(); ++i)
    EncodeNavaidRecord(recs[i],
                       reinterpret_cast<unsigned char*>(bytes.data()) + i * kNavaidRecordSize);
  return bytes;
}

// A land triangle around the aircraft, degrees.
std::string CoastFile() {
  navtest::TestShape tri;
  tri.type = 5;
  tri.parts = {{{8.4, 47.4}, {8.6, 47.4}, {8.5, 47.6}, {8.4, 47.4}}};
  return navtest::ShapeFile({tri}, 5);
}

class MapFrame : public maptest::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    folder_.write("Veltrane.wrl", OutlineFile());
    folder_.write("data/Veltrane.dat", DatabaseFile());
    folder_.write("data/world1.wshp", CoastFile());
    LoadNavaidsFrom(folder_.at("data/Veltrane.dat"), 0);
    GfxCallbacks().glData = &glData;
    Settings.Zoom = -100;
    Settings.FontSize = 1.2f;  // symbols: 2 pixels per symbol unit in a 256-pixel window
    Settings.MapSize = 640;
    Settings.NavaidRange = 50;
    SetupDone = true;
    LogoDone = true;
    FsConnected = true;
    SetAircraft(kLat, kLon);
    RecentreLat = kLat;  // the world layer was last recentred here
    RecentreLon = kLon;
    BuildLat = kLat;
    BuildLon = kLon;
  }

  // The aircraft and the map centre, as the main cycle leaves them (the
  // poll keeps the aircraft as read in its own pair too).
  static void SetAircraft(double lat, double lon) {
    AcftLat = MapLat = LastMapLat = AcftReadLat = lat;
    AcftLon = MapLon = LastMapLon = AcftReadLon = lon;
    MapCentreX = lon * 60;
    MapCentreY = lat * 60;
  }

  // One frame; every frame ends at matrix depth 0.
  static void Frame() {
    FormPaint();
    EXPECT_EQ(MatrixDepth, 0);
    EXPECT_EQ(vt::test::GlModelviewDepth(), 1);
  }
  // One frame in feedback mode.
  std::vector<FeedbackItem> FrameFeedback() {
    const int16_t before = FrameCount;
    auto items = gl().CaptureFeedback(FormPaint);
    EXPECT_EQ(MatrixDepth, 0);
    EXPECT_EQ(vt::test::GlModelviewDepth(), 1);
    EXPECT_EQ(FrameCount, before + 1) << "the frame was drawn more than once";
    return items;
  }
  // The first frame (it builds the world layer and draws no map).
  void StartMap() {
    ASSERT_EQ(WorldReady, 0);
    Frame();
    ASSERT_EQ(WorldReady, 1);
  }
  // The texts the traffic-target symbol traced.
  static std::vector<std::string> TargetTexts() {
    std::vector<std::string> out;
    for (const TextTraceEntry& e : TextTraceLog)
      if (e.proc == "glTrafficSymbol") out.push_back(e.text);
    return out;
  }
  static std::string Trimmed(std::string s) {
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  // Frames every 15 ms for the given time.
  static void RunFrames(double seconds) {
    for (double t = 0; t < seconds; t += 0.015) {
      Advance(0.015);
      Frame();
    }
  }
};

// ---- Paths through the frame ------------------------------------------------

struct PathCase {
  const char* name;
  std::function<void()> setup;
  bool drawsMap;   // lines of the world outline reach the feedback
  int frameCount;  // after the frame
};

TEST_F(MapFrame, EachPathDrawsWhatItShouldAndEndsAtDepthZero) {
  const std::vector<PathCase> cases = {
      {"before set-up nothing happens", [] { SetupDone = false; }, false, 0},
      {"after the program's end nothing happens", [] { ProgramEnding = true; }, false, 0},
      {"first frame: world layer built, map not drawn", [] { WorldReady = 0; }, false, 1},
      {"logo frame", [] { LogoDone = false; }, false, 1},
      {"the site kasmoor skips the logo",
       [] {
         LogoDone = false;
         LocationName = "KasMoor";
       },
       true, 1},
      {"Alt held: only the clear and the overlays", [] { AltKeyDown = true; }, false, 1},
      {"a map frame", [] {}, true, 1},
  };
  // The amber crosshair over the pages is lines too: off, so that lines
  // come from the map alone.
  DisableCrosshair = true;
  for (const PathCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetupDone = true;
    ProgramEnding = LogoDone = AltKeyDown = false;
    LogoDone = true;
    LocationName.clear();
    FrameCount = 0;
    Advance(1);  // the millisecond clock is past 0
    WorldReady = 1;
    crtWorld(1);
    c.setup();
    auto items = gl().CaptureFeedback(FormPaint);
    EXPECT_EQ(MatrixDepth, 0);
    EXPECT_EQ(vt::test::GlModelviewDepth(), 1);
    EXPECT_EQ(!vt::test::LinesOf(items).empty(), c.drawsMap);
    EXPECT_EQ(FrameCount, c.frameCount);
  }
  DisableCrosshair = false;
  // The logo frames took the start of the logo from the millisecond clock,
  // and the site name ended the logo phase.
  EXPECT_NE(LogoStart, 0);
}

TEST_F(MapFrame, FirstFrameBuildsTheWorldLayerOnce) {
  Frame();
  EXPECT_EQ(WorldReady, 1);
  EXPECT_TRUE(glIsList(kClearList));
  EXPECT_TRUE(glIsList(kWorldOutlineList));
  EXPECT_TRUE(glIsList(kRoseList));
  EXPECT_TRUE(glIsList(kCompassCardList));  // the symbol lists, rebuilt at every frame's end
  EXPECT_EQ(WorldCount, 4);
  auto items = FrameFeedback();  // now a map frame: the outline is drawn
  EXPECT_FALSE(vt::test::LinesOf(items).empty());
  EXPECT_EQ(CountLog("world outline"), 0);
}

TEST_F(MapFrame, FailingStatementIsSkippedAndTheFrameGoesOn) {
  StartMap();
  Settings.AircraftTarget = true;
  AcftAlt = 1e300;  // the altitude label cannot be made
  AcftGS = 250;
  TextTraceOn = true;
  ExpectAbsorbed expect;  // the label, in each pass of the feedback capture
  auto items = FrameFeedback();
  // The target is still drawn (its call sign), and so is the outline.
  EXPECT_EQ(TargetTexts(), (std::vector<std::string>{"  FS "}));
  EXPECT_FALSE(vt::test::LinesOf(items).empty());
}

TEST_F(MapFrame, FrameCountRestartsAt100AfterPassing5000) {
  StartMap();
  struct CountCase {
    int16_t before, after;
  };
  for (CountCase c : {CountCase{4999, 5000}, CountCase{5000, 5001}, CountCase{5001, 101}}) {
    FrameCount = c.before;
    Frame();
    EXPECT_EQ(FrameCount, c.after) << c.before;
  }
}

TEST_F(MapFrame, SmoothZoomGlidesATenthOfTheWayPerFrame) {
  Settings.Zoom = -200;
  Frame();
  EXPECT_EQ(FrameZoom, -200);
  SmoothZoom = true;
  Settings.Zoom = -100;
  for (double want : {-190.0, -181.0, -172.9}) {
    Frame();
    EXPECT_NEAR(FrameZoom, want, 1e-9);
  }
  SmoothZoom = false;
  Frame();
  EXPECT_EQ(FrameZoom, -100);
}

TEST_F(MapFrame, PresentsEveryPaintedFrame) {
  static int swaps = 0;
  swaps = 0;
  GfxCallbacks().SwapMainBuffers = [] { ++swaps; };
  SetupDone = false;
  Frame();
  EXPECT_EQ(swaps, 0);
  SetupDone = true;
  Frame();  // first frame
  LogoDone = false;
  Frame();  // logo
  LogoDone = true;
  Frame();  // map
  EXPECT_EQ(swaps, 3);
  GfxCallbacks().SwapMainBuffers = nullptr;
}

TEST_F(MapFrame, WheelIsHookedThreeSecondsAfterTheFirstListBuild) {
  static int hooks = 0;
  hooks = 0;
  WindowCallbacks().HookWheel = [] {
    ++hooks;
    WheelHooked = true;
  };
  StartMap();
  while (FirstBuildTime == 0) {  // the idle rebuild, 2 s on, is the first build
    Advance(0.015);
    Frame();
  }
  EXPECT_EQ(hooks, 0);
  while (hooks == 0) {
    Advance(0.015);
    Frame();
  }
  EXPECT_GT(Now() - FirstBuildTime, 3.0f);
  EXPECT_LT(Now() - FirstBuildTime, 3.05f);
  RunFrames(1);  // once
  EXPECT_EQ(hooks, 1);
  WindowCallbacks().HookWheel = nullptr;
}

// ---- Where things land at a known zoom --------------------------------------

TEST_F(MapFrame, WorldOutlineLandsWhereTheZoomPutsIt) {
  StartMap();
  auto lines = vt::test::LinesOf(FrameFeedback());
  EXPECT_NEAR(MapScale, maptest::ExpectedMapScale(kLat), 1e-12);
  ASSERT_GE(lines.size(), 1u);
  const auto a = MapToWindow(510, 2850), b = MapToWindow(540, 2870);
  EXPECT_NEAR(a.x, 128, 1e-9);  // the aircraft at the centre
  EXPECT_NEAR(lines[0].v[0].x, a.x, 0.01);
  EXPECT_NEAR(lines[0].v[0].y, a.y, 0.01);
  EXPECT_NEAR(lines[0].v[1].x, b.x, 0.01);
  EXPECT_NEAR(lines[0].v[1].y, b.y, 0.01);
  EXPECT_NEAR(lines[0].v[0].color.g, 1, 0.01);  // class 1: green

  // Half the zoom, twice the distance from the centre.
  Settings.Zoom = -50;
  lines = vt::test::LinesOf(FrameFeedback());
  ASSERT_GE(lines.size(), 1u);
  EXPECT_NEAR(lines[0].v[1].x - 128, 2 * (b.x - 128), 0.01);
}

TEST_F(MapFrame, CoastlinesReplaceTheOutlineOnTheWorldBackground) {
  StartMap();
  BackGroundWorld = true;
  auto items = FrameFeedback();
  EXPECT_TRUE(glIsList(kWorldShapesList));
  // The land triangle (degrees x 60) among the filled polygons, the sea
  // quads around it; the outline list is not drawn.
  const auto p = MapToWindow(8.5 * 60, 47.6 * 60);
  bool found = false;
  for (const auto& poly : vt::test::PolygonsOf(items))
    for (const auto& v : poly.v)
      if (std::fabs(v.x - p.x) < 0.05 && std::fabs(v.y - p.y) < 0.05) found = true;
  EXPECT_TRUE(found);
  for (const auto& l : vt::test::LinesOf(items))  // no green outline
    EXPECT_FALSE(l.v[0].color.g > 0.9 && l.v[0].color.r < 0.1);
}

TEST_F(MapFrame, SymbolsKeepTheirSizeInPixelsAtEveryZoom) {
  StartMap();
  // A VOR layer list as the navaid layer builder compiles it: the symbol
  // call recorded into list 4000.
  auto vorList = [] {
    glNewList(kVorClassList, GL_COMPILE);
    glColor3f(0, 1, 0);
    glVorSymbol(47.6, 8.7, 0);
    glEndList();
  };
  Settings.ShowVOR = true;
  for (double zoom : {-100.0, -60.0}) {
    SCOPED_TRACE(zoom);
    Settings.Zoom = zoom;
    vorList();
    auto lines = vt::test::LinesOf(FrameFeedback());
    // The hexagon's first corner: radius 5 at bearing 30, 2 pixels per
    // symbol unit (font size 1.2, 256 pixels), whatever the zoom.
    const auto c = MapToWindow(8.7 * 60, 47.6 * 60);
    bool found = false;
    for (const auto& l : lines)
      if (std::fabs(l.v[0].x - (c.x + 2 * 5 * 0.5)) < 0.01 &&
          std::fabs(l.v[0].y - (c.y + 2 * 5 * std::sqrt(0.75))) < 0.01)
        found = true;
    EXPECT_TRUE(found);
  }
}

struct LayerCase {
  const char* name;
  double zoom;
  std::vector<int> lists;
};

TEST_F(MapFrame, LayerListsFollowTheZoomThresholds) {
  StartMap();
  Settings.ShowRwy = Settings.ShowName = Settings.ShowVOR = Settings.ShowNDB = true;
  Settings.ShowFIX = Settings.ShowAirp = Settings.ShowILS = true;
  ShowTaxiways = true;
  const std::vector<int> near = {4050, 4000, 4001, 4002, 4010, 4011,
                                 4012, 4020, 4021, 4022, 4040, 4030};
  const std::vector<LayerCase> cases = {
      {"-49: the airport diagram too",
       -49,
       {4050, 6667, 6668, 4000, 4001, 4002, 4010, 4011, 4012, 4020, 4021, 4022, 4040, 4030}},
      {"-50: no diagram", -50, near},
      {"-199", -199, near},
      {"-200: no runways, third classes or ILS", -200, {4000, 4001, 4010, 4011, 4020, 4021, 4040}},
      {"-299", -299, {4000, 4001, 4010, 4011, 4020, 4021, 4040}},
      {"-300: fewer fixes", -300, {4000, 4001, 4010, 4011, 4020, 4040}},
      {"-799", -799, {4000, 4001, 4010, 4011, 4020, 4040}},
      {"-800", -800, {4000, 4010, 4020, 4040}},
      {"-1299", -1299, {4000, 4010, 4020, 4040}},
      {"-1300: airports only", -1300, {4040}},
      {"-2199", -2199, {4040}},
      {"-2200: none", -2200, {}},
  };
  for (const LayerCase& c : cases) {
    SCOPED_TRACE(c.name);
    maptest::MarkerLists(
        {4000, 4001, 4002, 4010, 4011, 4012, 4020, 4021, 4022, 4030, 4040, 4050, 6667, 6668});
    Settings.Zoom = c.zoom;
    EXPECT_EQ(Markers(FrameFeedback()), c.lists);
  }
  Settings.ShowRwy = Settings.ShowName = Settings.ShowVOR = Settings.ShowNDB = false;
  Settings.ShowFIX = Settings.ShowAirp = Settings.ShowILS = ShowTaxiways = false;
  Settings.Zoom = -49;
  EXPECT_TRUE(Markers(FrameFeedback()).empty()) << "layers switched off";
}

// ---- Rebuilds on virtual time -----------------------------------------------

TEST_F(MapFrame, IdleMapRebuildsTwoSecondsAfterTheStamp) {
  Settings.ShowVOR = Settings.ShowID = true;
  TextTraceOn = true;
  StartMap();
  Frame();  // stamps LastInputTime
  const float stamp = LastInputTime;
  ASSERT_EQ(stamp, maptest::kStartOfDay);
  float rebuiltAt = 0;
  for (int k = 0; k < 400 && rebuiltAt == 0; ++k) {
    Advance(0.015);
    Frame();
    if (CountLog("opt done 2") == 1) rebuiltAt = Now();
  }
  EXPECT_GT(rebuiltAt - stamp, 2.0f);
  EXPECT_LT(rebuiltAt - stamp, 2.05f);
  EXPECT_EQ(CountLog("opt done end 2"), 1);
  EXPECT_EQ(LastInputTime, 0);
  // The rebuild selected the database's navaids around the aircraft and
  // compiled their layers (the VOR ZUE, 14 NM away, with its label).
  EXPECT_EQ(Picked.size(), 4u);
  EXPECT_TRUE(glIsList(kVorClassList));
  bool label = false;
  for (const TextTraceEntry& e : TextTraceLog)
    label = label || (e.proc == "glRotText" && e.text.find("ZUE") != std::string::npos);
  EXPECT_TRUE(label);
  RunFrames(2.1);  // idle: it recurs
  EXPECT_EQ(CountLog("opt done 2"), 2);
}

TEST_F(MapFrame, InputPostponesTheRebuildUntilTwoSecondsOfQuiet) {
  StartMap();
  for (int k = 0; k < 10; ++k) {  // a key every 0.5 s for 5 s
    LastInputTime = Now();        // as the key handler stamps it
    RunFrames(0.5);
  }
  EXPECT_EQ(CountLog("opt done 2"), 0);
  const float lastInput = LastInputTime;
  while (CountLog("opt done 2") == 0) {
    Advance(0.015);
    Frame();
  }
  EXPECT_GT(Now() - lastInput, 2.0f);
  EXPECT_LT(Now() - lastInput, 2.05f);
}

TEST_F(MapFrame, ZoomChangeOfMoreThanAFifthPostponesTheRebuild) {
  struct ZoomCase {
    const char* name;
    double newZoom;
    double rebuildAfter;  // seconds after the first stamp
  };
  for (ZoomCase c :
       {ZoomCase{"to -130: more than a fifth", -130, 3.5}, ZoomCase{"to -110: less", -110, 2.0}}) {
    SCOPED_TRACE(c.name);
    vt_test::TempFolder here(true);  // a run log of its own
    Settings.Zoom = -100;
    LastZoom = -100;
    LastInputTime = 0;
    WorldReady = 1;
    Frame();  // stamps
    const float stamp = LastInputTime;
    RunFrames(1.5);
    Settings.Zoom = c.newZoom;
    while (CountLog("opt done 2") == 0) {
      Advance(0.015);
      Frame();
    }
    EXPECT_NEAR(Now() - stamp, c.rebuildAfter, 0.05);
  }
}

TEST_F(MapFrame, NoRebuildWhileTheMapIsDragged) {
  StartMap();
  MapDragged = true;
  RunFrames(3);
  EXPECT_EQ(CountLog("opt"), 0);
}

struct RecentreCase {
  const char* name;
  int16_t mapSize;
  double lat;  // the map centre, at 8 E; the last recentre at 47 N, 8 E
  bool recentres;
};

// The recentre compares nautical miles with nautical miles: the map size is
// in nautical miles, and so is the distance from the last recentre.
TEST_F(MapFrame, RecentreOnceTheCentreIsFartherThanTheMapSize) {
  StartMap();
  const std::vector<RecentreCase> cases = {
      {"12 NM with a map size of 10 NM", 10, 47.2, true},
      {"6 NM with a map size of 10 NM", 10, 47.1, false},
      {"map size 0 stands for 1000 NM: 900 NM", 0, 62.0, false},
      {"map size 0 stands for 1000 NM: 1100 NM", 0, 65.3333, true},
  };
  for (const RecentreCase& c : cases) {
    SCOPED_TRACE(c.name);
    vt_test::TempFolder here(true);
    RecentreLat = 47;
    RecentreLon = 8;
    Settings.MapSize = c.mapSize;
    SetAircraft(c.lat, 8);
    Frame();
    EXPECT_EQ(CountLog("opt done 1"), c.recentres ? 1 : 0);
    EXPECT_EQ(RecentreLat, c.recentres ? c.lat : 47);
    if (c.mapSize == 0) {
      EXPECT_EQ(Settings.MapSize, 1000);
    }
  }
  Settings.NavaidRange = 0;
  Frame();
  EXPECT_EQ(Settings.NavaidRange, 640);
}

// ---- Own aircraft -----------------------------------------------------------

struct TargetCase {
  const char* name;
  double gs, ias, alt;
  std::string label;
};

TEST_F(MapFrame, TargetLabelIsSpeedAndAltitudeWithoutTouchingGroundSpeed) {
  StartMap();
  Settings.AircraftTarget = true;
  TextTraceOn = true;
  const std::vector<TargetCase> cases = {
      {"250 kt at 35000 ft", 250, 180, 35000, "25/350"},
      {"halves to even: 25.5 and 350.5", 255, 180, 35050, "26/350"},
      {"halves to even: 24.5 and 349.5", 245, 180, 34950, "24/350"},
      {"no ground speed on the ground: the airspeed shows", 0, 250, 35000, "25/350"},
  };
  for (const TargetCase& c : cases) {
    SCOPED_TRACE(c.name);
    AcftGS = c.gs;
    AcftIAS = c.ias;
    AcftAlt = c.alt;
    TextTraceLog.clear();
    Frame();
    auto texts = TargetTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "  FS ");
    EXPECT_EQ(Trimmed(texts[1]), c.label);
    EXPECT_EQ(AcftGS, c.gs);  // the shared ground speed is left as the poll set it
  }
  // With the link down the target stays where the aircraft was last read;
  // with no position ever read there is none.
  FsConnected = false;
  TextTraceLog.clear();
  Frame();
  ASSERT_EQ(TargetTexts().size(), 2u) << "the target where the aircraft was last read";
  for (const TextTraceEntry& e : TextTraceLog)
    if (e.proc == "glTrafficSymbol") {
      EXPECT_NEAR(e.x, AcftReadLon * 60, 1e-6);
      EXPECT_NEAR(e.y, AcftReadLat * 60, 1e-6);
    }
  AcftReadLat = AcftReadLon = 0;
  TextTraceLog.clear();
  Frame();
  EXPECT_TRUE(TargetTexts().empty()) << "no target while no position was read";
}

TEST_F(MapFrame, PannedMapShowsTheAirplaneWhereTheAircraftIs) {
  StartMap();
  MapPanned = true;
  AcftReadLat = 47.55;
  AcftReadLon = 8.6;
  maptest::MarkerLists({kAircraftTopList});  // replaced again at the frame's end
  auto items = FrameFeedback();
  ASSERT_EQ(Markers(items), (std::vector<int>{static_cast<int>(kAircraftTopList)}));
  const auto want = MapToWindow(8.6 * 60, 47.55 * 60);
  for (const auto& it : items)
    if (it.kind == FeedbackItem::kPoint) {
      EXPECT_NEAR(it.v[0].x, want.x, 0.01);
      EXPECT_NEAR(it.v[0].y, want.y, 0.01);
      EXPECT_NEAR(it.v[0].color.r, 0.9, 0.01);  // light grey
    }
  // With the link down, the airplane stays where the aircraft was last read.
  FsConnected = false;
  maptest::MarkerLists({kAircraftTopList});
  items = FrameFeedback();
  ASSERT_EQ(Markers(items), (std::vector<int>{static_cast<int>(kAircraftTopList)}));
  for (const auto& it : items)
    if (it.kind == FeedbackItem::kPoint) {
      EXPECT_NEAR(it.v[0].x, want.x, 0.01);
      EXPECT_NEAR(it.v[0].y, want.y, 0.01);
    }
  // Down with no position ever read, or following the aircraft: no airplane
  // (the map centre's symbol shows it).
  for (auto setup : {std::function<void()>([] { AcftReadLat = AcftReadLon = 0; }),
                     std::function<void()>([] {
                       FsConnected = true;
                       AcftReadLat = 47.55;
                       AcftReadLon = 8.6;
                       MapPanned = false;
                     })}) {
    maptest::MarkerLists({kAircraftTopList});
    setup();
    EXPECT_TRUE(Markers(FrameFeedback()).empty());
  }
}

// The airplane's nose on the screen, from what was drawn: the top view is
// replaced by a nose line (a marker, then a line from the airplane's centre
// 50 units ahead), and the angle of the drawn line, degrees clockwise from
// the window's up.
struct NoseCase {
  const char* name;
  double heading, magVar;
  bool headingUp;        // heading-up display, the map turned by MapRotation
  bool turnedLeft;       // the display turned a quarter left
  double screenHeading;  // where the nose must point; < 0 where only the centre's symbol says
};

void NoseLineList() {
  glNewList(kAircraftTopList, GL_COMPILE);
  glPassThrough(static_cast<GLfloat>(kAircraftTopList));
  glBegin(GL_LINES);
  glVertex2f(0, 0);
  glVertex2f(0, 50);
  glEnd();
  glEndList();
}

// The angle of the first line drawn after the nose line's marker.
double DrawnNose(const std::vector<FeedbackItem>& items) {
  bool marked = false;
  for (const auto& it : items) {
    if (it.kind == FeedbackItem::kPassThrough)
      marked = std::lround(it.passThrough) == static_cast<long>(kAircraftTopList);
    if (marked && it.kind == FeedbackItem::kLine) {
      const double a = std::atan2(it.v[1].x - it.v[0].x, it.v[1].y - it.v[0].y) * 180 / M_PI;
      return a < 0 ? a + 360 : a;
    }
  }
  ADD_FAILURE() << "no nose line drawn";
  return -1;
}

double AngleApart(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return std::min(d, 360 - d);
}

TEST_F(MapFrame, PannedAirplanePointsWhereTheCentresSymbolPoints) {
  const NoseCase rows[] = {
      {"north up, heading 000", 0, 0, false, false, 0},
      {"north up, heading 090", 90, 0, false, false, 90},
      {"north up, heading 225, variation 4 W", 229, 4, false, false, 225},
      {"heading up, heading 120", 120, 0, true, false, -1},
      {"display turned a quarter left, heading 030", 30, 0, false, true, -1},
  };
  StartMap();
  AircraftSymbol = true;
  for (const NoseCase& r : rows) {
    SCOPED_TRACE(r.name);
    AcftHdg = r.heading;
    AcftMagVar = r.magVar;
    Settings.AircraftHeading = r.headingUp;
    Settings.ScaleFlag1 = r.turnedLeft;
    MapRotation = r.headingUp ? r.heading : 0;
    // The map following the aircraft: its own symbol at the centre.
    MapPanned = false;
    NoseLineList();
    const double centre = DrawnNose(FrameFeedback());
    // Moved away: the light-grey airplane where the aircraft is, on the map
    // turned as before.
    MapPanned = true;
    NoseLineList();
    const double panned = DrawnNose(FrameFeedback());
    EXPECT_LT(AngleApart(panned, centre), 1) << "panned " << panned << ", centre " << centre;
    if (r.screenHeading >= 0) {
      EXPECT_LT(AngleApart(panned, r.screenHeading), 1) << panned;
    }
  }
}

// The symbol at the map centre is the aircraft: none before a simulator
// gave a position (the centre is then a placeholder, or a place looked up),
// and with the link down after a read, the aircraft where it was read.
TEST_F(MapFrame, NoAircraftAtTheCentreBeforeOneIsRead) {
  struct Row {
    const char* name;
    bool connected;
    double readLat, readLon;  // the aircraft as last read (0/0: never)
    bool drawn;
  };
  const Row rows[] = {
      {"no simulator yet", false, 0, 0, false},
      {"link down after a read", false, kLat, kLon, true},
      {"link up", true, kLat, kLon, true},
  };
  StartMap();
  AircraftSymbol = true;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    FsConnected = r.connected;
    AcftReadLat = r.readLat;
    AcftReadLon = r.readLon;
    MapPanned = false;
    maptest::MarkerLists({kAircraftTopList});
    EXPECT_EQ(Markers(FrameFeedback()).size(), r.drawn ? 1u : 0u);
  }
}

struct CaptureCase {
  const char* name;
  std::function<void()> setup;
  bool drawn;
};

TEST_F(MapFrame, AltitudeCaptureCircleAroundTheAircraft) {
  StartMap();
  const std::vector<CaptureCase> cases = {
      {"climbing 1000 fpm at 120 kt to 5000 ft above: 10 NM", [] {}, true},
      {"vertical speed 200 fpm", [] { AcftVS = 200; }, false},
      {"true airspeed 100 kt", [] { AcftTAS = 100; }, false},
      {"map panned", [] { MapPanned = true; }, false},
      {"switched off", [] { Settings.AltCapturePoint = false; }, false},
  };
  for (const CaptureCase& c : cases) {
    SCOPED_TRACE(c.name);
    Settings.AltCapturePoint = true;
    MapPanned = false;
    AcftVS = 1000;
    AcftTAS = 120;
    AcftAlt = 5000;
    ApAltitude = 10000;
    AcftHdg = AcftMagVar = 0;
    c.setup();
    // The first point lies 10 NM behind (course -180 from north): where
    // the map draws the point ten minutes of latitude south of the
    // aircraft, 18.9 pixels below the centre at 47.5 N.
    const auto items = FrameFeedback();
    const maptest::Win south = MapToWindow(kLon * 60, kLat * 60 - 10);
    bool first = false;
    for (const auto& l : vt::test::LinesOf(items)) {
      const auto& v = l.v[0];
      const bool green = v.color.g > 0.9f && v.color.r < 0.1f && v.color.b < 0.1f;
      if (green && std::fabs(v.x - south.x) < 0.01 && std::fabs(v.y - south.y) < 0.05) first = true;
    }
    EXPECT_EQ(first, c.drawn);
  }
}

// ---- Missing files and the world retry --------------------------------------

TEST_F(MapFrame, MissingOutlineAndCoastlinesLeaveTheLayerEmptyWithOneLogLineEach) {
  vt_test::TempFolder bare(true);  // no outline, no data folder
  Navaids.assign(1, NavaidRecord{});
  for (int k = 0; k < 5; ++k) Frame();  // first frame, then map frames
  BackGroundWorld = true;
  for (int k = 0; k < 5; ++k) Frame();
  EXPECT_EQ(WorldPoints.size(), 1u);
  EXPECT_EQ(CountLog("world shapes"), 1);
  EXPECT_EQ(CountLog("world outline"), 0);  // no navaid table yet: no load tried

  // The navaid table arrives: the next frame retries, finds no file and
  // creates it empty, once logged; then the file arrives and is loaded.
  maptest::SetNavaids({maptest::Navaid("VOR", "ZUE", 47.59, 8.82)});
  for (int k = 0; k < 5; ++k) Frame();
  EXPECT_EQ(CountLog("world outline"), 1);
  bare.write("Veltrane.wrl", OutlineFile());
  Frame();
  EXPECT_EQ(WorldCount, 4);
  BackGroundWorld = false;
  EXPECT_FALSE(vt::test::LinesOf(FrameFeedback()).empty());
}

// ---- The aircraft from the stand-in -----------------------------------------

TEST_F(MapFrame, FollowsTheStandInsAircraft) {
  vt_test::StandinFixture sim;
  standin::ScriptedAircraft::State st;
  st.latDeg = kLat;
  st.lonDeg = kLon;
  st.altFt = 5000;
  st.headingDeg = 90;
  st.iasKt = 0;
  st.onGround = false;
  sim.server().SetAircraftState(st);
  sim.server().EnableAircraft(true);
  std::string error;
  ASSERT_TRUE(LoadLinkLibraryFrom(std::string(VT_BIN_DIR) + "/libzq.so", &error)) << error;
  ASSERT_EQ(zq::fsInitialize(0.0), 0);
  ASSERT_EQ(zq::fsInitialize(1.0), 0);
  FsConnected = true;
  SetAircraft(0, 0);
  int16_t status = 0;
  ASSERT_TRUE(PollStep(status));
  EXPECT_NEAR(MapLat, kLat, 1e-6);
  EXPECT_NEAR(MapLon, kLon, 1e-6);
  // The end of the main cycle's tick: the map centre in map units.
  MapCentreX = MapLon * 60;
  MapCentreY = MapLat * 60;
  LastMapLat = MapLat;
  LastMapLon = MapLon;
  StartMap();
  auto lines = vt::test::LinesOf(FrameFeedback());
  ASSERT_FALSE(lines.empty());
  EXPECT_NEAR(lines[0].v[0].x, 128, 0.01);  // the outline's first point is under the aircraft
  EXPECT_NEAR(lines[0].v[0].y, 128, 0.01);
  UnloadLinkLibrary();
}

}  // namespace
