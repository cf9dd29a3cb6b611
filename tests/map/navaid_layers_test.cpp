// The navaid step of the full rebuild: which records the selection takes
// (radius, zoom, latitude band, table ends, the cap), which class list each
// VOR, NDB and fix lands in, the colours by background, the label rule in
// the text trace, and what a kind toggle that is off leaves behind.
#include "app/map/navaid_layers.h"

#include <map>
#include <set>

#include <string>
#include <vector>

#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/aircraft_state.h"
#include "tests/map/layer_test_support.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/list_numbers.h"
#include "app/gfx/map_layer_state.h"
#include "app/map/navaid_pieces.h"
#include "app/map/navaid_pieces_state.h"
#include "platform/clock.h"
#include "platform/timers.h"
#include "app/gfx/gfx_state.h"
#include "app/navdata/navdata_state.h"

namespace {

using layertest::Rec;
using layertest::SameColor;

class NavaidLayers : public layertest::LayerTest {
 protected:
  void SetUp() override {
    LayerTest::SetUp();
    MapLat = 10;
    MapLon = 20;
    ViewAt(MapLat, MapLon, 128);
  }
  static std::vector<std::string> PickedIdents() {
    std::vector<std::string> out;
    for (size_t i = 1; i < Picked.size(); ++i) out.emplace_back(Picked[i].Ident.trimmed());
    return out;
  }
  // Idents drawn by a list (labels of ident only).
  std::vector<std::string> IdentsIn(unsigned list) {
    std::vector<std::string> out;
    for (const std::string& t : layertest::Texts(Replay(list))) {
      std::string s = t;
      while (!s.empty() && s.front() == ' ') s.erase(s.begin());
      while (!s.empty() && s.back() == ' ') s.pop_back();
      out.push_back(s);
    }
    return out;
  }
};

struct SelectionCase {
  const char* name;
  double centreLat;
  int16_t range;
  double zoom;
  double dLatNm, dLonNm;  // offset of the one record, flat minutes of arc
  bool selected;
};

TEST_F(NavaidLayers, SelectionTakesRecordsStrictlyInsideTheRadius) {
  const std::vector<SelectionCase> cases = {
      {"well inside", 10, 50, -100, 10, 20, true},
      {"exactly the range east is out", 10, 45, -100, 0, 45, false},
      {"just under the range east", 10, 46, -100, 0, 45, true},
      {"south inside the band", 10, 50, -100, -48, 0, true},
      {"north beyond the band", 10, 50, -100, 60, 0, false},
      {"zoom -20 gives radius 20", 10, 50, -20, 0, 19.75, true},
      {"zoom -20 leaves 20.25 out", 10, 50, -20, 0, 20.25, false},
      {"zoom -20.5 rounds to 20", 10, 50, -20.5, 0, 20.25, false},
      {"zoom -21.5 rounds to 22", 10, 50, -21.5, 0, 21.75, true},
      {"zoom wider than the range keeps the range", 10, 50, -2000, 0, 50.5, false},
      // Flat degrees: far north one degree of longitude counts as 60 NM
      // although it is about 20 NM.
      {"far north 48 flat NM east", 70, 50, -100, 0, 48, true},
      {"far north 60 flat NM east", 70, 50, -100, 0, 60, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MapLat = c.centreLat;
    Settings.NavaidRange = c.range;
    Settings.Zoom = c.zoom;
    maptest::SetNavaids({Rec("VOR", "ONE", MapLat + c.dLatNm / 60, MapLon + c.dLonNm / 60)});
    SelectPicked();
    ASSERT_FALSE(Picked.empty());
    EXPECT_EQ(Picked[0].Ident.trimmed(), "");
    EXPECT_EQ(Picked.size() == 2, c.selected);
  }
}

TEST_F(NavaidLayers, BandIsExactAndReachesBothEndsOfTheTable) {
  // Every record of a small table lies within range: the first and the last
  // ones too (a halving walk from the middle never reaches them).
  std::vector<NavaidRecord> all;
  for (int i = 0; i < 12; ++i)
    all.push_back(Rec("FIX", ("F" + std::to_string(i)).c_str(), 9.9 + i * 0.02, 20));
  maptest::SetNavaids(all);
  SelectPicked();
  EXPECT_EQ(PickedIdents(), (std::vector<std::string>{"F0", "F1", "F2", "F3", "F4", "F5", "F6",
                                                      "F7", "F8", "F9", "F10", "F11"}));
  EXPECT_EQ(NavFirst, 1);
  EXPECT_EQ(NavLast, 12);

  // Band edges of a 60 NM range at 10 N: about 9.00015 and 10.99985.
  Settings.NavaidRange = 60;
  maptest::SetNavaids({Rec("FIX", "S2", 8.9, 20), Rec("FIX", "S1", 9.0, 20),
                       Rec("FIX", "IN1", 9.1, 20), Rec("FIX", "IN2", 10, 20),
                       Rec("FIX", "IN3", 10.9, 20), Rec("FIX", "N1", 11.0, 20),
                       Rec("FIX", "N2", 11.1, 20)});
  SelectPicked();
  EXPECT_EQ(NavFirst, 3);
  EXPECT_EQ(NavLast, 5);
  EXPECT_EQ(PickedIdents(), (std::vector<std::string>{"IN1", "IN2", "IN3"}));

  // A band with nothing in it, and a table that is not loaded.
  MapLat = 40;
  SelectPicked();
  EXPECT_LT(NavLast, NavFirst);
  EXPECT_EQ(Picked.size(), 1u);
  Navaids.assign(1, NavaidRecord{});
  SelectPicked();
  EXPECT_EQ(Picked.size(), 1u);
}

TEST_F(NavaidLayers, SelectionKeepsTheSouternmost150000) {
  std::vector<NavaidRecord> all;
  const int total = kMaxPicked + 10;
  all.reserve(total);
  for (int i = 1; i <= total; ++i)  // all within a few NM, ascending latitude
    all.push_back(Rec("FIX", "F", 10 + i * 1e-7, 20, "", 0, 0, 0, static_cast<float>(i)));
  maptest::SetNavaids(all);
  SelectPicked();
  ASSERT_EQ(Picked.size(), static_cast<size_t>(kMaxPicked) + 1);
  EXPECT_EQ(Picked[1].Value2, 1);
  EXPECT_EQ(Picked[kMaxPicked].Value2, kMaxPicked);
}

struct ClassCase {
  const char* kind;
  const char* lowerKind;
  unsigned firstList;
};

TEST_F(NavaidLayers, EachKindSplitsIntoThreeClassesByItsClassValue) {
  Settings.ShowID = true;
  Settings.ShowVOR = Settings.ShowNDB = Settings.ShowFIX = true;
  for (const ClassCase& c : {ClassCase{"VOR", "vor", kVorClassList},
                             ClassCase{"NDB", "ndb", kNdbClassList},
                             ClassCase{"FIX", "fix", kFixClassList}}) {
    SCOPED_TRACE(c.kind);
    std::string gap = c.kind;
    gap[1] = ' ';
    const char* other = std::string(c.kind) == "VOR" ? "NDB" : "VOR";
    maptest::SetNavaids({
        Rec(c.kind, "C151", 10, 20.00, "", 0, 0, 0, 151),
        Rec(c.kind, "C150", 10, 20.01, "", 0, 0, 0, 150),
        Rec(c.kind, "C61", 10, 20.02, "", 0, 0, 0, 61),
        Rec(c.kind, "C60", 10, 20.03, "", 0, 0, 0, 60),
        Rec(c.kind, "C0", 10, 20.04, "", 0, 0, 0, 0),
        Rec(c.kind, "CM5", 10, 20.05, "", 0, 0, 0, -5),
        Rec(c.lowerKind, "LOW", 10, 20.06, "", 0, 0, 0, 200),
        Rec(gap.c_str(), "GAP", 10, 20.07, "", 0, 0, 0, 200),
        Rec(other, "OTH", 10, 20.08, "", 0, 0, 0, 200),
    });
    BuildNavaidLayers();
    EXPECT_EQ(IdentsIn(c.firstList), (std::vector<std::string>{"C151"}));
    EXPECT_EQ(IdentsIn(c.firstList + 1), (std::vector<std::string>{"C150", "C61"}));
    EXPECT_EQ(IdentsIn(c.firstList + 2), (std::vector<std::string>{"C60", "C0", "CM5"}));
  }
}

struct ColourCase {
  const char* name;
  const char* kind;
  bool green, white;
  float r, g, b;
  int shape;  // list the symbol replays after the symbol transform
};

TEST_F(NavaidLayers, SymbolsAndLabelsAtTheNavaidInTheColourOfTheBackground) {
  Settings.ShowID = true;
  Settings.ShowVOR = Settings.ShowNDB = Settings.ShowFIX = true;
  const std::vector<ColourCase> cases = {
      {"VOR default", "VOR", false, false, 0.4f, 1, 0.4f, kVorHexList},
      {"VOR green", "VOR", true, false, 0.4f, 1, 0.4f, kVorHexList},
      {"VOR white", "VOR", false, true, 0.4f, 1, 0.4f, kVorHexList},
      {"NDB default", "NDB", false, false, 0.4f, 0.8f, 1, kTriangleList},
      {"NDB green", "NDB", true, false, 0, 0.8f, 1, kTriangleList},
      {"NDB white", "NDB", false, true, 0.2f, 0.6f, 0.7f, kTriangleList},
      {"FIX default", "FIX", false, false, 1, 1, 0.4f, kTriangleList},
      {"FIX green", "FIX", true, false, 1, 1, 0, kTriangleList},
      {"FIX white", "FIX", false, true, 0.7f, 0.7f, 0.2f, kTriangleList},
      {"green wins over white", "FIX", true, true, 1, 1, 0, kTriangleList},
  };
  const unsigned first = 4000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Settings.BackGroundGreen = c.green;
    BackGroundWhite = c.white;
    // Class value 202: the top class, VOR shape variant 2 (the hexagon).
    maptest::SetNavaids({Rec(c.kind, "XY", 10.25, 19.5, "", 0, 0, 0, 202)});
    TextTraceOn = true;
    TextTraceLog.clear();
    BuildNavaidLayers();
    TextTraceOn = false;
    const unsigned list = first + (std::string(c.kind) == "VOR" ? 0 : c.kind[0] == 'N' ? 10 : 20);
    auto items = Replay(list);
    auto symbols = MarksOf(items, kSymbolTransformList);
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_TRUE(SameColor(symbols[0].color, c.r, c.g, c.b));
    EXPECT_NEAR(symbols[0].x, 19.5 * 60, 0.6);
    EXPECT_NEAR(symbols[0].y, 10.25 * 60, 0.6);
    ASSERT_EQ(MarksOf(items, c.shape).size(), 1u);
    // The label is drawn at the navaid itself.
    ASSERT_EQ(TracedTexts(), (std::vector<std::string>{"   XY "}));
    EXPECT_DOUBLE_EQ(TextTraceLog[0].x, static_cast<float>(19.5 * 60));
    EXPECT_DOUBLE_EQ(TextTraceLog[0].y, static_cast<float>(10.25 * 60));
  }
}

struct LabelCase {
  const char* name;
  const char* kind;
  bool id, nameOn, freq;
  float frequency;
  const char* label;  // without the three leading blanks
};

TEST_F(NavaidLayers, LabelRuleInTheTrace) {
  const std::vector<LabelCase> cases = {
      {"ident only", "VOR", true, false, false, 113.9f, "ABC "},
      {"name only", "VOR", false, true, false, 113.9f, "ALPHA BRAVO "},
      {"frequency only", "VOR", false, false, true, 113.9f, "113.90"},
      {"everything on a VOR", "VOR", true, true, true, 113.9f, "ABC ALPHA BRAVO 113.90"},
      {"VOR two decimals", "VOR", false, false, true, 108.05f, "108.05"},
      {"NDB three digits", "NDB", false, false, true, 75, "075.0"},
      {"NDB four digits", "NDB", false, false, true, 1025, "1025.0"},
      {"NDB rounds to a tenth", "NDB", false, false, true, 345.25f, "345.3"},
      {"a fix has no frequency", "FIX", true, true, true, 113.9f, "ABC ALPHA BRAVO "},
      {"everything off", "VOR", false, false, false, 113.9f, ""},
  };
  Settings.ShowVOR = Settings.ShowNDB = Settings.ShowFIX = true;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Settings.ShowID = c.id;
    Settings.ShowName = c.nameOn;
    Settings.ShowFreq = c.freq;
    const NavaidRecord r = Rec(c.kind, "ABC", 10, 20, "ALPHA BRAVO", c.frequency, 0, 0, 100);
    maptest::SetNavaids({r});
    TextTraceOn = true;
    TextTraceLog.clear();
    BuildNavaidLayers();
    TextTraceOn = false;
    // A blank label is not drawn at all: only the symbol remains.
    const std::string label = c.label;
    EXPECT_EQ(TracedTexts(), label.empty() ? std::vector<std::string>{}
                                           : std::vector<std::string>{"   " + label});
  }
}

TEST_F(NavaidLayers, StepOrderLogWordsAndListsOfSwitchedOffKinds) {
  Settings.ShowID = true;
  Settings.ShowVOR = Settings.ShowNDB = Settings.ShowFIX = true;
  maptest::SetNavaids({Rec("FIX", "OLD", 10, 20, "", 0, 0, 0, 200)});
  BuildNavaidLayers();
  EXPECT_EQ(BuildLat, 10);
  EXPECT_EQ(BuildLon, 20);

  // The fix toggle goes off: the next build neither clears nor refills the
  // fix lists, and still logs the word; the other kinds are rebuilt.
  Settings.ShowFIX = false;
  MapLat = 10.5;
  maptest::SetNavaids({Rec("FIX", "NEW", 10.5, 20, "", 0, 0, 0, 200),
                       Rec("VOR", "VNEW", 10.5, 20.1, "", 0, 0, 0, 200)});
  BuildNavaidLayers();
  EXPECT_EQ(IdentsIn(kFixClassList), (std::vector<std::string>{"OLD"}));
  EXPECT_EQ(IdentsIn(kVorClassList), (std::vector<std::string>{"VNEW"}));
  EXPECT_EQ(BuildLat, 10.5);
  const std::vector<std::string> once = {"showfix", "showils", "showndb", "showrwy", "showairp"};
  std::vector<std::string> twice = once;
  twice.insert(twice.end(), once.begin(), once.end());
  EXPECT_EQ(maptest::LogMessages(), twice);
}

TEST_F(NavaidLayers, NothingInRangeLeavesEveryClassListEmpty) {
  Settings.ShowVOR = Settings.ShowNDB = Settings.ShowFIX = true;
  maptest::SetNavaids({Rec("VOR", "FAR", 30, 20, "", 0, 0, 0, 200)});
  BuildNavaidLayers();
  EXPECT_EQ(Picked.size(), 1u);
  for (unsigned first : {kVorClassList, kNdbClassList, kFixClassList})
    for (unsigned k = 0; k < 3; ++k) {
      SCOPED_TRACE(first + k);
      EXPECT_TRUE(vt::test::GlHarness::IsList(first + k));
      EXPECT_TRUE(Replay(first + k).empty());
    }
}

class NavaidPieces : public NavaidLayers {
 protected:
  static std::vector<unsigned> StepLists() {
    std::vector<unsigned> out;
    for (unsigned first : {kVorClassList, kNdbClassList, kFixClassList})
      for (unsigned k = 0; k < 3; ++k) out.push_back(first + k);
    out.insert(out.end(), {kIlsList, kRunwaysList, kAirportsList});
    return out;
  }
  // What every list of the step replays, as one text per list.
  std::vector<std::string> Drawn() {
    std::vector<std::string> out;
    for (unsigned list : StepLists()) {
      std::string text;
      for (const vt::test::FeedbackItem& it : Replay(list)) {
        text += std::to_string(it.kind) + ":" + std::to_string(it.passThrough);
        for (const auto& v : it.v)
          text += " " + std::to_string(v.x) + "," + std::to_string(v.y) + "," +
                  std::to_string(v.color.r) + std::to_string(v.color.g) +
                  std::to_string(v.color.b);
        text += ";";
      }
      out.push_back(text);
    }
    return out;
  }
  // Records of every kind over two degrees of latitude (eight pieces' bands),
  // in ascending latitude as the database holds them.
  static std::vector<NavaidRecord> Spread(double shift) {
    const char* kinds[] = {"VOR", "NDB", "FIX", "ILS", "RWE", "RWY", "ICA"};
    std::vector<NavaidRecord> out;
    for (int i = 0; i < 1400; ++i) {
      const double lat = 9.2 + i * (1.6 / 1400);
      const double lon = 19.6 + ((i * 37) % 100) * 0.008 + shift;
      out.push_back(Rec(kinds[i % 7], ("N" + std::to_string(i % 97)).c_str(), lat, lon,
                        "EDDF 25R NAME", 113.1f, (i * 53) % 360, 9000,
                        static_cast<float>((i * 29) % 250)));
    }
    return out;
  }
  void SetUp() override {
    NavaidLayers::SetUp();
    Settings.NavaidRange = 200;
    Settings.Zoom = -200;
    Settings.ShowVOR = Settings.ShowNDB = Settings.ShowFIX = true;
    Settings.ShowILS = Settings.ShowRwy = Settings.ShowAirp = true;
    Settings.ShowID = Settings.ShowName = Settings.ShowFreq = true;
  }
  // Runs the continuation slices (the event loop's timers) to the change-over.
  static int RunSlices() {
    int slices = 0;
    for (int pass = 0; NavaidPiecesPending() && pass < 10000; ++pass) {
      plat::AdvanceVirtualMs(5);
      if (plat::RunDueTimers() > 0) ++slices;
    }
    return slices;
  }
};

// A build in slices, a piece at a time with the event loop between, leaves
// every list drawing exactly what a build in one go draws; until its last
// slice the lists still draw the last build's records.
TEST_F(NavaidPieces, SlicesDrawWhatOneBuildDraws) {
  maptest::SetNavaids(Spread(0));
  BuildNavaidLayers();
  ASSERT_FALSE(NavaidPiecesPending());
  const auto whole = Drawn();
  ASSERT_FALSE(whole[0].empty());

  // Another picture in slices: the old one stays up meanwhile.
  maptest::SetNavaids(Spread(0.1));
  BuildNavaidLayers();
  const auto shifted = Drawn();
  ForgetNavaidPieces();
  maptest::SetNavaids(Spread(0));
  SetupDone = true;  // the program runs: slices
  NavaidSlicePieces = 1;
  BuildNavaidLayers();
  EXPECT_TRUE(NavaidPiecesPending());
  EXPECT_EQ(Drawn(), std::vector<std::string>(whole.size()));  // nothing before the first change-over
  EXPECT_GT(RunSlices(), 20);
  EXPECT_EQ(Drawn(), whole);

  maptest::SetNavaids(Spread(0.1));
  BuildNavaidLayers();
  EXPECT_EQ(Drawn(), whole);  // the last build's lists until the change-over
  RunSlices();
  EXPECT_EQ(Drawn(), shifted);
}

// The pieces a change-over leaves are deleted in the slices after it: while
// any list still calls a piece it stays (every slice draws the old picture
// or the new one whole), and in the end every piece no list calls is gone
// and no list number of the pieces' range is left behind.
TEST_F(NavaidPieces, RetiredPiecesGoOnlyWhenNoListCallsThemAndAllGoInTheEnd) {
  maptest::SetNavaids(Spread(0.1));
  BuildNavaidLayers();
  const auto shifted = Drawn();
  maptest::SetNavaids(Spread(0));
  BuildNavaidLayers();
  const auto whole = Drawn();
  std::vector<uint32_t> old;
  for (const auto& [key, list] : NavaidPieceLists) old.push_back(list);

  SetupDone = true;
  NavaidSlicePieces = 8;
  maptest::SetNavaids(Spread(0.1));  // every record moved: every piece retires
  BuildNavaidLayers();
  bool changedOver = false, deletedAfter = false;
  for (int pass = 0; NavaidPiecesPending() && pass < 10000; ++pass) {
    plat::AdvanceVirtualMs(5);
    if (plat::RunDueTimers() == 0) continue;
    const auto now = Drawn();
    ASSERT_TRUE(now == whole || now == shifted) << "slice " << pass;
    if (now == shifted && !NavaidPiecesToDelete.empty()) deletedAfter = true;
    changedOver = changedOver || now == shifted;
  }
  EXPECT_TRUE(changedOver);
  EXPECT_TRUE(deletedAfter);  // the deleting ran in slices of its own
  EXPECT_TRUE(NavaidPiecesToDelete.empty());
  std::set<uint32_t> live;
  for (const auto& [key, list] : NavaidPieceLists) live.insert(list);
  for (const uint32_t list : old) {
    if (!live.count(list)) {
      EXPECT_FALSE(glIsList(list)) << list;
    }
  }
  for (uint32_t list = 1u << 20; list < NavaidPieceNext; ++list)
    EXPECT_EQ(glIsList(list) == GL_TRUE, live.count(list) == 1) << list;
}

// The periodic rebuild with nothing changed compiles no piece; a changed
// record, or a setting its label reads, compiles its pieces again.
TEST_F(NavaidPieces, RebuildCompilesOnlyWhatChanged) {
  maptest::SetNavaids(Spread(0));
  BuildNavaidLayers();
  const auto first = Drawn();
  const std::map<uint64_t, uint32_t> pieces = NavaidPieceLists;
  ASSERT_GT(pieces.size(), 20u);

  BuildNavaidLayers();
  EXPECT_EQ(NavaidPieceLists, pieces);
  EXPECT_EQ(Drawn(), first);

  std::vector<NavaidRecord> moved = Spread(0);
  moved[700].Ident.Set("MOVED");
  maptest::SetNavaids(moved);
  BuildNavaidLayers();
  size_t kept = 0;
  for (const auto& [key, list] : NavaidPieceLists) kept += pieces.count(key);
  EXPECT_EQ(kept, pieces.size() - 1);
  EXPECT_NE(Drawn(), first);

  maptest::SetNavaids(Spread(0));
  Settings.ShowName = false;
  BuildNavaidLayers();
  kept = 0;
  for (const auto& [key, list] : NavaidPieceLists) kept += pieces.count(key);
  EXPECT_EQ(kept, 0u);
}

}  // namespace
