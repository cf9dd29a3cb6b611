// List 15, the navaid picked on the map: what each kind draws under its
// toggle (symbol lists, labels in the trace), that the list takes the
// frame's colour, the centred runway, and the empty list for no pick.
#include "app/map/found_navaid.h"
#include "app/map/map_lists.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/core/map_frame_state.h"
#include "app/core/settings_state.h"
#include "app/core/aircraft_state.h"
#include "app/map/runway_lists.h"
#include "tests/map/layer_test_support.h"
#include "app/gfx/map_layer_state.h"
#include "app/gfx/gfx_state.h"

namespace {

using layertest::Rec;
using layertest::SameColor;

class FoundNavaidList : public layertest::LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    // The map centre is far away: the pick comes from the whole table.
    MapLat = 50;
    MapLon = 50;
    ViewAt(0, 0, 32);
    Defaults();
  }
  static void Defaults() {
    MinRwyLen = 5000;
    RefAirportOnly = false;
    RefAirport.clear();
    Settings.ShowVOR = Settings.ShowNDB = Settings.ShowFIX = true;
    Settings.ShowAirp = Settings.ShowILS = Settings.ShowRwy = true;
    Settings.ShowID = Settings.ShowName = Settings.ShowFreq = true;
  }
  // Builds list 15 for one record (index 1) and replays it in a colour set
  // beforehand; returns the marker lists called and the traced texts.
  struct Result {
    std::vector<int> lists;
    std::vector<std::string> texts;
    std::vector<vt::test::FeedbackItem> items;
  };
  Result Build(const NavaidRecord& r, double index = 1) {
    maptest::SetNavaids({r});
    FoundNavaid = index;
    TextTraceOn = true;
    TextTraceLog.clear();
    BuildFoundNavaidList();
    TextTraceOn = false;
    Result out;
    out.texts = TracedTexts();
    out.items = Capture([] {
      glColor3f(0.1f, 0.7f, 0.3f);
      glCallList(kFoundNavaidList);
    });
    for (const auto& m : Marks(out.items)) out.lists.push_back(m.list);
    return out;
  }
};

struct KindCase {
  const char* name;
  NavaidRecord record;
  std::function<void()> tweak;
  std::vector<int> lists;  // marker lists called, in order
  std::vector<std::string> texts;
};

TEST_F(FoundNavaidList, EachKindUnderItsToggle) {
  const auto none = [] {};
  const std::vector<KindCase> cases = {
      {"VOR", Rec("VOR", "VVV", 0, 0, "VOR NAME", 113.9f, 0, 0, 202), none,
       {7, kVorHexList, 6}, {"   VVV VOR NAME 113.90"}},
      {"VOR toggle off", Rec("VOR", "VVV", 0, 0, "VOR NAME", 113.9f, 0, 0, 202),
       [] { Settings.ShowVOR = false; }, {}, {}},
      {"fix", Rec("FIX", "FFF", 0, 0, "FIX NAME", 0, 0, 0, 40), none, {7, kTriangleList, 6},
       {"   FFF FIX NAME "}},
      {"NDB", Rec("NDB", "NNN", 0, 0, "NDB NAME", 75, 0, 0, 40), none, {7, kTriangleList, 6},
       {"   NNN NDB NAME 075.0"}},
      {"NDB toggle off", Rec("NDB", "NNN", 0, 0, "NDB NAME", 75), [] { Settings.ShowNDB = false; },
       {}, {}},
      {"airport", Rec("ICA", "ICA1", 0, 0, "AIRPORT", 0, 0, 5001), none,
       {7, kAirportCircleList, 6}, {"   ICA1 AIRPORT "}},
      {"airport runway equal to the minimum", Rec("ICA", "ICA1", 0, 0, "AIRPORT", 0, 0, 5000),
       none, {}, {}},
      {"ILS even outside the reference airport",
       Rec("ILS", "IXX", 0, 0, "ABC 09", 110.3f, 90), [] {
         RefAirportOnly = true;
         RefAirport = "ZZZ";
       },
       {6}, {"   IXX ABC 09 110.30"}},
      {"ARP without ident", Rec("ARP", "****", 0, 0, "REF POINT"), none, {6}, {"   REF POINT "}},
      {"ARP with ident", Rec("ARP", "AB12", 0, 0, "REF POINT"), none, {6},
       {"   AB12 REF POINT "}},
      {"ARP with ident, ShowID off", Rec("ARP", "AB12", 0, 0, "REF POINT"),
       [] { Settings.ShowID = false; }, {6}, {"   REF POINT "}},
      {"ARP without ident, ShowName off", Rec("ARP", "****", 0, 0, "REF POINT"),
       [] { Settings.ShowName = false; }, {}, {}},
      {"ARP toggle off", Rec("ARP", "AB12", 0, 0, "REF POINT"), [] { Settings.ShowAirp = false; },
       {}, {}},
      {"runway with designators", Rec("RWY", "ABCD", 0, 0, "09L/27R", 0, 90, 150, 8000), none,
       {6, 6},
       {"   09L ", "   27R "}},
      {"runway, ShowName off", Rec("RWY", "ABCD", 0, 0, "09L/27R", 0, 90, 150, 8000),
       [] { Settings.ShowName = false; }, {}, {}},
      {"runway equal to the minimum", Rec("RWY", "ABCD", 0, 0, "09L/27R", 0, 90, 150, 5000), none,
       {}, {}},
      {"runway end", Rec("RWE", "09L", 0, 0, "09L/27R ABCD", 0, 90, 150, 8000), none, {}, {}},
      {"data cycle", Rec("CYC", "CYC", 0, 0, "2026"), none, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Defaults();
    c.tweak();
    Result r = Build(c.record);
    EXPECT_TRUE(vt::test::GlHarness::IsList(kFoundNavaidList));
    EXPECT_EQ(r.lists, c.lists);
    EXPECT_EQ(r.texts, c.texts);
    // Nothing drawn is in a colour of the list's own.
    for (const auto& it : r.items)
      for (const auto& v : it.v) EXPECT_TRUE(SameColor(v.color, 0.1f, 0.7f, 0.3f));
  }
}

// Switching NAMES on rebuilds the layers (glData, mode 2), and the picked
// navaid's list with them: its label gains the name, and the label drawn
// before (ident and frequency alone) is drawn no more.
TEST_F(FoundNavaidList, FollowsTheLabelTogglesInAFullRebuild) {
  Settings.ShowName = false;
  const Result before = Build(Rec("VOR", "BNN", 0, 0, "BOVINGDON", 113.75f));
  ASSERT_EQ(before.texts.size(), 1u);
  EXPECT_EQ(before.texts[0].find("BOVINGDON"), std::string::npos);
  Settings.ShowName = true;
  TextTraceLog.clear();
  TextTraceOn = true;
  LogoDone = true;
  glData(2);  // the map centre is far away: no layer holds the navaid
  TextTraceOn = false;
  std::vector<std::string> texts;
  for (const std::string& t : TracedTexts())
    if (t.find("BNN") != std::string::npos) texts.push_back(t);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0].find("BOVINGDON"), std::string::npos) << texts[0];
}

TEST_F(FoundNavaidList, NoPickOrAnIndexOutsideTheTableGivesAnEmptyList) {
  const NavaidRecord vor = Rec("VOR", "VVV", 0, 0, "VOR NAME", 113.9f, 0, 0, 202);
  for (double index : {0.0, -1.0, 2.0, 1e12, std::nan("")}) {
    SCOPED_TRACE(index);
    Result r = Build(vor, index);
    EXPECT_TRUE(vt::test::GlHarness::IsList(kFoundNavaidList));
    EXPECT_TRUE(r.items.empty());
  }
  // A real-valued index is used rounded, halves to even: 1.5 -> 2 is out of
  // a one-record table, 0.6 -> 1 is the record.
  EXPECT_TRUE(Build(vor, 1.5).items.empty());
  EXPECT_FALSE(Build(vor, 0.6).items.empty());
}

TEST_F(FoundNavaidList, RunwayIsCentredWithDesignatorsAtTheRightHandCorners) {
  const float length = 8000, width = 150;
  Result r = Build(Rec("RWY", "ABCD", 0, 0, "09L/27R", 0, 90, width, length));
  auto polys = vt::test::PolygonsOf(r.items);
  ASSERT_FALSE(polys.empty());
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (const auto& p : polys)
    for (const auto& v : p.v) {
      minX = std::min(minX, MapX(v.x)), maxX = std::max(maxX, MapX(v.x));
      minY = std::min(minY, MapY(v.y)), maxY = std::max(maxY, MapY(v.y));
    }
  const double halfLength = length / 3.28084 / 3800 * 1.02;
  const double halfWidth = width / 3.28084 / 4000 * 2.5;
  EXPECT_NEAR(minX, -halfLength, 0.15);
  EXPECT_NEAR(maxX, halfLength, 0.15);
  EXPECT_NEAR(minY, -halfWidth, 0.15);
  EXPECT_NEAR(maxY, halfWidth, 0.15);
  EXPECT_TRUE(vt::test::LinesOf(r.items).empty());  // no outline, no centreline
  // Own designator at the start end's right-hand corner (south-west),
  // the far end's at the far right-hand corner (south-east).
  ASSERT_EQ(TextTraceLog.size(), 2u);
  EXPECT_NEAR(TextTraceLog[0].x, -halfLength, 1e-3);
  EXPECT_NEAR(TextTraceLog[0].y, -halfWidth, 1e-3);
  EXPECT_NEAR(TextTraceLog[1].x, halfLength, 1e-3);
  EXPECT_NEAR(TextTraceLog[1].y, -halfWidth, 1e-3);
}

TEST_F(FoundNavaidList, IlsFeatherSetsWidthTwoAndLabelsAtItsTail) {
  Result r = Build(Rec("ILS", "IXX", 0, 0, "ABC 09", 110.3f, 90));
  glLineWidth(1);
  auto segs = Segments(Capture([] { glCallList(kFoundNavaidList); }));
  ASSERT_FALSE(segs.empty());
  EXPECT_NEAR(segs[0].x1, 0, 0.02);
  EXPECT_NEAR(segs[0].x2, -9, 0.02);
  EXPECT_EQ(vt::test::GlFloat(GL_LINE_WIDTH), 2);
  const IlsFeather f = IlsFeatherOf({0, 0}, 90);
  ASSERT_EQ(TextTraceLog.size(), 1u);
  EXPECT_NEAR(TextTraceLog[0].x, f.p3.lon * 60, 1e-3);
  EXPECT_NEAR(TextTraceLog[0].y, f.p3.lat * 60, 1e-3);
}

}  // namespace
