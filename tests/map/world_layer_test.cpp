// The world layer: the outline file's rules as list 2 draws them (feedback
// segments mapped back to minutes of arc), the grid, the shape lists'
// vertices, the rose and tape numbers, and loading once, with one log line
// for a missing or bad file.
#include "app/map/world_layer.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/core/trig.h"
#include "app/gfx/globe_list.h"
#include "app/gfx/list_numbers.h"
#include "app/map/window_hooks.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "tests/map/map_test_support.h"
#include "app/core/settings_state.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/gfx_state.h"

namespace {

using maptest::WrlBytes;
using vt::test::FeedbackItem;

struct Seg {
  double x1, y1, x2, y2;
  bool blue;  // else green (or grey for the grid)
};

WorldPoint Z() {
  return {0, 0, 0};
}
WorldPoint S(int16_t code, int16_t lat, int16_t lon) {
  return {code, lat, lon};
}
WorldPoint C(int16_t lat, int16_t lon) {
  return {1, lat, lon};
}

class WorldLayer : public maptest::MapTest {
 protected:
  void SetUp() override {
    MapTest::SetUp();
    maptest::SetNavaids({maptest::Navaid("VOR", "ABC", 1, 1)});
  }
  void WriteWrl(const std::string& bytes) { folder_.write("Veltrane.wrl", bytes); }

  // List `list` drawn under an orthographic view of [l, r] x [b, t]; the
  // segments' ends mapped back into the list's units.
  std::vector<Seg> Segments(unsigned list, double l, double r, double b, double t) {
    auto items = gl().CaptureFeedback([&] {
      glMatrixMode(GL_PROJECTION);
      glPushMatrix();
      glLoadIdentity();
      glOrtho(l, r, b, t, -1, 1);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      glCallList(list);
      glMatrixMode(GL_PROJECTION);
      glPopMatrix();
      glMatrixMode(GL_MODELVIEW);
    });
    std::vector<Seg> out;
    const double w = gl().width(), h = gl().height();
    for (const auto& it : vt::test::LinesOf(items)) {
      auto ux = [&](float wx) { return l + wx / w * (r - l); };
      auto uy = [&](float wy) { return b + wy / h * (t - b); };
      out.push_back(
          {ux(it.v[0].x), uy(it.v[0].y), ux(it.v[1].x), uy(it.v[1].y), it.v[0].color.b > 0.5f});
    }
    return out;
  }
  // Texts the text procedures traced while the lists were compiled.
  static std::vector<std::string> Traced(const char* proc) {
    std::vector<std::string> out;
    for (const TextTraceEntry& e : TextTraceLog)
      if (e.proc == proc) out.push_back(e.text);
    return out;
  }
};

// Without zero-length segments (Mesa's feedback reports a strip of one
// vertex as one).
std::vector<Seg> Drawn(std::vector<Seg> segs) {
  std::erase_if(segs, [](const Seg& s) { return s.x1 == s.x2 && s.y1 == s.y2; });
  return segs;
}

void ExpectSegments(const std::vector<Seg>& got, const std::vector<Seg>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(got[i].x1, want[i].x1, 0.5);
    EXPECT_NEAR(got[i].y1, want[i].y1, 0.5);
    EXPECT_NEAR(got[i].x2, want[i].x2, 0.5);
    EXPECT_NEAR(got[i].y2, want[i].y2, 0.5);
    EXPECT_EQ(got[i].blue, want[i].blue);
  }
}

struct OutlineCase {
  const char* name;
  std::string file;
  bool dateLineView;  // the whole width of the world, else +-128 minutes
  std::vector<Seg> want;
};

std::string Partial(int16_t code, int16_t lat) {
  return WrlBytes({{code, lat, 0}}).substr(0, 4);
}

TEST_F(WorldLayer, OutlineFollowsTheRecordCodes) {
  constexpr bool G = false, B = true;
  const std::vector<OutlineCase> cases = {
      {"the first record is never drawn",
       WrlBytes({S(1001, 0, 0), C(10, 10), C(20, 20)}),
       false,
       {{10, 10, 20, 20, G}}},
      {"continuations before the first start are green; the start ends them",
       WrlBytes({Z(), C(0, 0), C(0, 10), S(6001, 10, 0), C(10, 10)}),
       false,
       {{0, 0, 10, 0, G}, {0, 10, 10, 10, B}}},
      {"a zero record inside a polyline joins its neighbours",
       WrlBytes({Z(), S(1001, 0, 0), C(0, 10), Z(), C(0, 20)}),
       false,
       {{0, 0, 10, 0, G}, {10, 0, 20, 0, G}}},
      {"negative codes are passed over",
       WrlBytes({Z(), S(5001, 0, 0), {-3, 50, 50}, {3, 0, 10}}),
       false,
       {{0, 0, 10, 0, G}}},
      {"classes 6 and 7 blue, others green",
       WrlBytes({Z(), S(6001, 0, 0), C(0, 1), S(7001, 10, 0), C(10, 1), S(1001, 20, 0), C(20, 1),
                 S(5340, 30, 0), C(30, 1), S(500, 40, 0), C(40, 1), S(8, 50, 0), C(50, 1)}),
       false,
       {{0, 0, 1, 0, B},
        {0, 10, 1, 10, B},
        {0, 20, 1, 20, G},
        {0, 30, 1, 30, G},
        {0, 40, 1, 40, G},
        {0, 50, 1, 50, G}}},
      {"points beyond a date-line jump wait until the line comes back",
       WrlBytes({Z(), S(1001, 0, 10700), C(0, 10800), C(0, -10789), C(0, -10700), C(0, 10790)}),
       true,
       {{10700, 0, 10800, 0, G}, {10800, 0, 10790, 0, G}}},
      {"a point right after a start of 1000 or more is drawn whatever its jump",
       WrlBytes({Z(), S(1001, 0, 10790), C(0, -10790)}),
       true,
       {{10790, 0, -10790, 0, G}}},
      {"after a start below 1000 the jump is left out",
       WrlBytes({Z(), S(999, 0, 10790), C(0, -10790)}),
       true,
       {}},
      {"a trailing partial record is read with zero bytes",
       WrlBytes({Z(), S(1001, 0, 5), C(0, 15)}) + Partial(1, 7),
       false,
       {{5, 0, 15, 0, G}, {15, 0, 0, 7, G}}},
  };
  for (const OutlineCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetMapFrameState();
    WriteWrl(c.file);
    crtWorld(1);
    auto got = c.dateLineView ? Segments(kWorldOutlineList, -11000, 11000, -5500, 5500)
                              : Segments(kWorldOutlineList, -128, 128, -128, 128);
    ExpectSegments(Drawn(got), c.want);
  }
}

TEST_F(WorldLayer, GridEveryTenDegreesWhenShown) {
  struct GridCase {
    const char* name;
    bool showGrid, white;
    size_t lines;
    float grey;
  };
  WriteWrl(WrlBytes({Z(), S(1001, 0, 0), C(0, 10)}));
  for (const GridCase& c : {GridCase{"off", false, false, 1, 0},
                            GridCase{"on, dark background", true, false, 1 + 37 + 19, 0.2f},
                            GridCase{"on, white background", true, true, 1 + 37 + 19, 0.6f}}) {
    SCOPED_TRACE(c.name);
    Settings.Showgrid = c.showGrid;
    BackGroundWhite = c.white;
    crtWorld(1);
    auto items = gl().CaptureFeedback([&] {
      glMatrixMode(GL_PROJECTION);
      glPushMatrix();
      glLoadIdentity();
      glOrtho(-11000, 11000, -5500, 5500, -1, 1);
      glMatrixMode(GL_MODELVIEW);
      glCallList(kWorldOutlineList);
      glMatrixMode(GL_PROJECTION);
      glPopMatrix();
      glMatrixMode(GL_MODELVIEW);
    });
    auto lines = vt::test::LinesOf(items);
    ASSERT_EQ(lines.size(), c.lines);
    if (c.showGrid) {
      EXPECT_NEAR(lines[1].v[0].color.r, c.grey, 0.01);
      EXPECT_NEAR(lines[1].v[0].color.g, c.grey, 0.01);
    }
  }
}

struct P {
  double x, y;
};
P Polar(double r, double a) {
  return {r * MySin(a), r * MyCos(a)};
}

struct ShapeCase {
  const char* name;
  unsigned list;
  double view;            // half-width of the view
  std::vector<P> starts;  // start point of each segment, loops closing back
};

TEST_F(WorldLayer, ShapeListsHoldTheirLoops) {
  auto ring = [](double r, int from, int step, int to) {
    std::vector<P> v;
    for (int a = from; a <= to; a += step) v.push_back(Polar(r, a));
    return v;
  };
  auto lobes = [&](double inner) {
    return std::vector<P>{Polar(inner, 30),  Polar(7, 40),  Polar(7, 80),  Polar(inner, 90),
                          Polar(inner, 150), Polar(7, 160), Polar(7, 200), Polar(inner, 210),
                          Polar(inner, 270), Polar(7, 280), Polar(7, 320), Polar(inner, 330)};
  };
  std::vector<P> vor = ring(5, 30, 60, 330);
  for (int a : {30, 150, 270}) {
    for (P p : {Polar(5, a), Polar(7, a + 10), Polar(7, a + 50), Polar(5, a + 60)})
      vor.push_back(p);
  }
  const std::vector<ShapeCase> cases = {
      {"airport circle, radius 5", kAirportCircleList, 8, ring(5, 0, 30, 360)},
      {"circle of radius 12", kCircle12List, 16, ring(12, 0, 30, 360)},
      {"VOR: hexagon and three lobes", kVorList, 8, vor},
      {"VOR lobed outline", kVorLobesList, 8, lobes(4)},
      {"hexagon, radius 4", kVorHexList, 8, ring(4, 30, 60, 330)},
      {"hexagon, radius 2", kVorSmallHexList, 8, ring(2, 30, 60, 330)},
      {"triangle pointing up", kTriangleList, 8, {{4.330127, -2.5}, {0, 5}, {-4.330127, -2.5}}},
      {"four-pointed star",
       kStarList,
       8,
       {{-6, 0}, {-1, 1}, {0, 6}, {1, 1}, {6, 0}, {1, -1}, {0, -6}, {-1, -1}, {-6, 0}}},
  };
  crtWorld(1);
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto got = Segments(c.list, -c.view, c.view, -c.view, c.view);
    ASSERT_EQ(got.size(), c.starts.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x1, c.starts[i].x, 0.001) << i;
      EXPECT_NEAR(got[i].y1, c.starts[i].y, 0.001) << i;
    }
  }
}

TEST_F(WorldLayer, RoseAndScaleTapeNumbers) {
  glNewList(kRoseTransformList, GL_COMPILE);  // the frame's rose transform: none here
  glEndList();
  TextTraceOn = true;
  crtWorld(1);
  EXPECT_EQ(Traced("glPairText"), (std::vector<std::string>{"3", "6", "9", "12", "15", "18", "21",
                                                            "24", "27", "30", "33", "36"}));
  // The ticks: every 5 degrees from radius 80 inwards, 6 long on the tens.
  auto ticks = Segments(kRoseList, -100, 100, -100, 100);
  ASSERT_EQ(ticks.size(), 73u);
  for (size_t k = 0; k < ticks.size(); ++k) {
    const double a = 5.0 * k, inner = k % 2 == 0 ? 74 : 76;
    EXPECT_NEAR(ticks[k].x1, 80 * MySin(a), 0.01) << a;
    EXPECT_NEAR(ticks[k].y2, inner * MyCos(a), 0.01) << a;
  }
  std::vector<std::string> tape;
  for (int v = 300; v <= 2500; v += 100) tape.push_back(std::to_string(v));
  for (const char* v : {"000", "050", "100", "150", "200", "250"}) tape.push_back(v);
  EXPECT_EQ(Traced("glgText"), tape);
}

TEST_F(WorldLayer, OutlineIsReadOnceAndNotWithoutNavaids) {
  WriteWrl(WrlBytes({Z(), S(1001, 0, 0), C(0, 10)}));
  maptest::SetNavaids({});
  crtWorld(1);
  EXPECT_EQ(WorldCount, 0);  // no navaid table yet: nothing read
  EXPECT_EQ(WorldPoints.size(), 1u);

  maptest::SetNavaids({maptest::Navaid("VOR", "ABC", 1, 1)});
  crtWorld(1);
  EXPECT_EQ(WorldCount, 3);
  ASSERT_EQ(WorldPoints.size(), 4u);  // elements 0..3, the last beyond the file
  EXPECT_EQ(WorldPoints[1].code, 1001);

  WriteWrl(WrlBytes({Z(), S(1001, 0, 50), C(0, 60)}));
  crtWorld(1);  // lists rebuilt from memory; the file is not read again
  ExpectSegments(Segments(kWorldOutlineList, -128, 128, -128, 128), {{0, 0, 10, 0, false}});
}

// A recentre keeps the outline and globe lists while what they draw is
// unchanged; whatever changed, each draws what a compile from scratch draws.
TEST_F(WorldLayer, RecentreListsDrawWhatAFreshCompileDraws) {
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  const std::vector<Change> changes = {
      {"nothing", [] {}},
      {"a point moved in memory", [] { WorldPoints[2].lat = 7; }},
      {"a polyline's class, so its colour", [] { WorldPoints[1].code = 6001; }},
      {"the count shortened", [] { WorldCount = 2; }},
      {"the grid switched on", [] { Settings.Showgrid = true; }},
      {"the grid on a white background", [] { BackGroundWhite = true; }},
      {"the grid switched off", [] { Settings.Showgrid = false; }},
      {"the lists deleted, as with a new context",
       [] {
         glDeleteLists(kWorldOutlineList, 1);
         glDeleteLists(kGlobeList, 1);
       }},
  };
  LastInputTime = plat::SecondsSinceMidnight();  // no full rebuild from the globe list
  WriteWrl(WrlBytes({Z(), S(1001, 0, 0), C(0, 10), C(10, 20), S(1001, -5, -5), C(-5, 5)}));
  crtWorld(1);
  auto drawn = [this] {
    std::vector<Seg> all = Segments(kWorldOutlineList, -11000, 11000, -5500, 5500);
    // The globe (radius 40) flattened onto its equator plane, scaled into view.
    const auto globe = gl().CaptureFeedback([] {
      glMatrixMode(GL_PROJECTION);
      glPushMatrix();
      glLoadIdentity();
      glOrtho(-50, 50, -50, 50, -50, 50);
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      glCallList(kGlobeList);
      glMatrixMode(GL_PROJECTION);
      glPopMatrix();
      glMatrixMode(GL_MODELVIEW);
    });
    for (const auto& it : vt::test::LinesOf(globe))
      all.push_back({it.v[0].x, it.v[0].y, it.v[1].x, it.v[1].y, it.v[0].color.b > 0.5f});
    return all;
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    c.apply();
    crtWorld(1);
    const std::vector<Seg> got = drawn();
    WorldOutlineListKey = GlobeListKey = 0;  // compiled anew whatever they hold
    crtWorld(1);
    const std::vector<Seg> want = drawn();
    ASSERT_FALSE(want.empty());
    ExpectSegments(got, want);
  }
}

// What can stand where the outline file should be, none of it an outline.
struct NoOutline {
  const char* name;
  std::function<void(vt_test::TempFolder&)> make;
};
const std::vector<NoOutline>& NoOutlines() {
  static const std::vector<NoOutline> cases = {
      {"missing", [](vt_test::TempFolder&) {}},
      {"empty", [](vt_test::TempFolder& f) { f.write("Veltrane.wrl", ""); }},
      {"a folder, unreadable",
       [](vt_test::TempFolder& f) { ::mkdir(f.at("Veltrane.wrl").c_str(), 0700); }},
  };
  return cases;
}

TEST_F(WorldLayer, MissingOrBadOutlineLeavesTheLayerEmptyWithOneLogLine) {
  for (const NoOutline& c : NoOutlines()) {
    SCOPED_TRACE(c.name);
    vt_test::TempFolder here(true);
    ResetMapFrameState();
    c.make(here);
    SetMainMousePointer(kPointerHourglass);
    for (int frame = 0; frame < 3; ++frame) crtWorld(1);  // the frame retries every time
    EXPECT_EQ(WorldPoints.size(), 1u);
    EXPECT_EQ(WorldCount, 0);
    EXPECT_EQ(maptest::CountLog("world outline"), 1);
    EXPECT_TRUE(plat::FileExists("Veltrane.wrl"));  // a missing file is created empty
    EXPECT_TRUE(glIsList(kWorldOutlineList));       // the lists are there, the outline empty
    EXPECT_TRUE(glIsList(kScaleTapeList));
    EXPECT_TRUE(Segments(kWorldOutlineList, -128, 128, -128, 128).empty());
    EXPECT_EQ(MainMousePointer, kPointerDefault);
  }
}

// While no outline is loaded the frame calls crtWorld on every frame: an
// outline that turns up later is read at the very next call, whatever stood
// in its place before.
TEST_F(WorldLayer, OutlineThatArrivesLaterIsReadAtTheNextCall) {
  for (const NoOutline& c : NoOutlines()) {
    SCOPED_TRACE(c.name);
    vt_test::TempFolder here(true);
    ResetMapFrameState();
    c.make(here);
    for (int frame = 0; frame < 3; ++frame) crtWorld(1);
    ASSERT_EQ(WorldCount, 0);
    // The clock stands still: only the new file can make the next call read.
    std::filesystem::remove_all(here.at("Veltrane.wrl"));
    here.write("Veltrane.wrl", WrlBytes({Z(), S(1001, 0, 0), C(0, 10)}));
    crtWorld(1);
    EXPECT_EQ(WorldCount, 3);
    ExpectSegments(Segments(kWorldOutlineList, -128, 128, -128, 128), {{0, 0, 10, 0, false}});
  }
}

// The lists crtWorld compiles are kept while what they draw is unchanged,
// as on every frame without an outline; each is compiled anew when its
// inputs change or it is gone, and then draws what a compile from scratch
// draws. An empty list put in place of each shows whether it was compiled.
TEST_F(WorldLayer, ListsAreCompiledAgainOnlyWhenTheirInputsChange) {
  glNewList(kRoseTransformList, GL_COMPILE);  // the frame's rose transform: none here
  glEndList();
  struct Change {
    const char* name;
    std::function<void()> apply;
    std::vector<unsigned> compiled;  // of the lists below
  };
  const std::vector<unsigned> lists = {kRoseList, kWorldOutlineList, kAirportCircleList,
                                       kVorList, kStarList, kScaleTapeList};
  const std::vector<unsigned> shapes = {kAirportCircleList, kVorList, kStarList};
  const std::vector<Change> changes = {
      {"nothing", [] {}, {}},
      {"the font smoothing of the numbers", [] { Settings.FontSmooth = 1; },
       {kRoseList, kScaleTapeList}},
      {"the grid switched on", [] { Settings.Showgrid = true; }, {kWorldOutlineList}},
      {"a white background, which greys the grid", [] { BackGroundWhite = true; },
       {kWorldOutlineList}},
      {"one shape list gone", [] { glDeleteLists(kTriangleList, 1); }, shapes},
      {"the text trace on, which sees every text", [] { TextTraceOn = true; },
       {kRoseList, kScaleTapeList}},
  };
  maptest::SetNavaids({});  // no outline: what every frame of the instructor station calls
  crtWorld(1);
  const auto drawn = [this](unsigned list) { return Segments(list, -3000, 3000, -3000, 3000); };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    for (const unsigned list : lists) {
      glNewList(list, GL_COMPILE);
      glEndList();
    }
    c.apply();
    crtWorld(1);
    for (const unsigned list : lists) {
      SCOPED_TRACE(list);
      const bool compiled = std::count(c.compiled.begin(), c.compiled.end(), list) != 0;
      EXPECT_EQ(!drawn(list).empty(), compiled);
    }
    std::vector<std::vector<Seg>> got;
    for (const unsigned list : c.compiled) got.push_back(drawn(list));
    WorldOutlineListKey = RoseListKey = ScaleTapeListKey = WorldShapeListsKey = 0;
    crtWorld(1);
    for (size_t i = 0; i < got.size(); ++i) ExpectSegments(got[i], drawn(c.compiled[i]));
  }
  TextTraceOn = false;
}

TEST_F(WorldLayer, RaggedFileIsLoggedOnce) {
  WriteWrl(WrlBytes({Z(), S(1001, 0, 5), C(0, 15)}) + "\x01");
  crtWorld(1);
  crtWorld(1);
  EXPECT_EQ(maptest::CountLog("world outline Veltrane.wrl ends in a partial record of 1 bytes"), 1);
}

}  // namespace
