// The hovered navaid: what each kind draws (symbol, colour, full label),
// that a toggle that is off or a kind without a highlight draws nothing,
// the scratch copy in element 0 of Navaids(), and the widened NDB field.
#include "app/map/hover_navaid.h"

#include <string>
#include <vector>

#include "app/core/settings_state.h"
#include "tests/map/overlay_test_support.h"
#include "tests/support/absorbed.h"

namespace {

using layertest::Rec;
using layertest::SameColor;

// Drives DrawHoveredNavaid through global state and checks the OpenGL feedback and text trace that
// result. A test fills Picked with a blank record in element 0 and the record under test in
// element 1, then calls Hover(), which sets HoverNavaid, captures the drawing and sorts it into
// marker lists, texts and raw items. Navaids[0] keeps its record from one Hover() to the next, so
// call order matters: a hover that copies nothing draws what the previous one left there.
class HoverNavaid_ : public overlaytest::OverlayTest {
 protected:
  void SetUp() override {
    OverlayTest::SetUp();
    // Feedback is clipped to the view, so test positions must stay within 64 map units (minutes of
    // arc) of 0/0.
    ViewAt(0, 0, 64);
    Settings.ShowVOR = Settings.ShowNDB = Settings.ShowFIX = true;
    Settings.ShowAirp = Settings.ShowILS = true;
    Settings.ShowID = Settings.ShowName = Settings.ShowFreq = false;  // the hover label ignores them
    Navaids.assign(1, NavaidRecord{});
  }
  struct Drawn {
    std::vector<int> lists;  // marker lists called
    std::vector<std::string> texts;
    std::vector<vt::test::FeedbackItem> items;
  };
  Drawn Hover(int32_t index) {
    HoverNavaid = index;
    TextTraceOn = true;
    // The log outlives a call, so without this a second Hover() in the same test would also return
    // the first one's texts.
    TextTraceLog.clear();
    Drawn out;
    out.items = Capture(DrawHoveredNavaid);
    TextTraceOn = false;
    out.texts = TracedTexts();
    for (const auto& m : Marks(out.items)) out.lists.push_back(m.list);
    return out;
  }
};

struct KindCase {
  const char* name;
  NavaidRecord rec;
  std::vector<int> lists;  // symbol and text lists called, in order
  // Three spaces, ident, name and frequency. A fix or airport has no frequency but keeps the space
  // before it, hence the trailing blank.
  std::string label;
  float r, g, b;
};

TEST_F(HoverNavaid_, EachKindDrawsItsSymbolAndFullLabelInItsColour) {
  const int sym = kSymbolTransformList, text = kTextTransformList;
  const std::vector<KindCase> cases = {
      {"VOR", Rec("VOR", "ZUE", 0.1, 0.2, "ZURICH EAST", 110.05f, 0, 0, 200), {sym, kVorList, text},
       "   ZUE ZURICH EAST 110.05", 0, 1, 0},
      {"fix", Rec("FIX", "ABESI", 0.1, 0.2, "ABESI"), {sym, kTriangleList, text}, "   ABESI ABESI ", 1, 1, 0},
      {"NDB", Rec("NDB", "SUL", 0.1, 0.2, "SULZ", 345.5f), {sym, kTriangleList, text},
       "   SUL SULZ 345.5", 0, 0.8f, 1},
      {"NDB above 999 kHz keeps every digit", Rec("NDB", "LF", 0.1, 0.2, "LONG", 1025.0f),
       {sym, kTriangleList, text}, "   LF LONG 1025.0", 0, 0.8f, 1},
      {"airport", Rec("ICA", "LSZH", 0.1, 0.2, "ZURICH"), {sym, kAirportCircleList, text},
       "   LSZH ZURICH ", 0.9f, 0.9f, 0.9f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Picked.assign(1, NavaidRecord{});
    Picked.push_back(c.rec);
    const Drawn d = Hover(1);
    EXPECT_EQ(d.lists, c.lists);
    EXPECT_EQ(d.texts, std::vector<std::string>{c.label});
    const auto marks = Marks(d.items);
    // The list comparison above does not stop the test on failure, so this must, before marks[0]
    // is read.
    ASSERT_FALSE(marks.empty());
    // Longitude 0.2 degrees gives x = 12 and latitude 0.1 gives y = 6.
    EXPECT_NEAR(marks[0].x, 0.2 * 60, 0.6);
    EXPECT_NEAR(marks[0].y, 0.1 * 60, 0.6);
    EXPECT_TRUE(SameColor(marks[0].color, c.r, c.g, c.b));
    EXPECT_EQ(Navaids[0].Ident.trimmed(), c.rec.Ident.trimmed()) << "drawn from the scratch copy";
  }
}

TEST_F(HoverNavaid_, IlsShowsItsFeatherWithTheLabelAtTheTip) {
  Picked.assign(1, NavaidRecord{});
  Picked.push_back(Rec("ILS", "IZH", 0, 0, "LSZH 14", 108.1f, 360));
  const Drawn d = Hover(1);
  EXPECT_EQ(d.texts, std::vector<std::string>{"   IZH LSZH 14 108.10"});
  const auto segs = Segments(d.items);
  ASSERT_FALSE(segs.empty());
  EXPECT_TRUE(SameColor(segs[0].color, 1, 0, 0));
  // The centre line runs 9 NM back along the approach (south of a course
  // of 360) from the station.
  EXPECT_NEAR(segs[0].x1, 0, 0.01);
  EXPECT_NEAR(segs[0].y1, 0, 0.01);
  // One map unit is a minute of latitude, about 1 NM, so 9 NM south of a station at 0/0 is y = -9.
  EXPECT_NEAR(segs[0].y2, -9, 0.05);
  // TracedTexts() keeps only glRotText entries; the log's size also rules out text traced by
  // another routine.
  ASSERT_EQ(TextTraceLog.size(), 1u);
}

TEST_F(HoverNavaid_, NothingForOtherKindsForAnOffToggleOrNoHover) {
  struct Case {
    const char* name;
    NavaidRecord rec;
    int32_t index;
    // Switched off for the case; null leaves every toggle on, so the kind or the index alone must
    // suppress the drawing.
    bool* toggle;
  };
  const std::vector<Case> cases = {
      {"runway end", Rec("RWE", "14", 0, 0), 1, nullptr},
      {"airport reference point", Rec("ARP", "LSZH", 0, 0), 1, nullptr},
      {"VOR with ShowVOR off", Rec("VOR", "ZUE", 0, 0, "", 110.05f), 1, &Settings.ShowVOR},
      {"fix with ShowFIX off", Rec("FIX", "ABESI", 0, 0), 1, &Settings.ShowFIX},
      {"no navaid hovered", Rec("VOR", "ZUE", 0, 0, "", 110.05f), 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Turns back on the toggle the previous case switched off and blanks Navaids[0] again.
    SetUp();
    if (c.toggle) *c.toggle = false;
    Picked.assign(1, NavaidRecord{});
    Picked.push_back(c.rec);
    const Drawn d = Hover(c.index);
    EXPECT_TRUE(d.items.empty());
    EXPECT_TRUE(d.texts.empty());
  }
}

TEST_F(HoverNavaid_, IndexBeyondThePickedTableDrawsTheScratchRecordAsItWas) {
  Picked.assign(1, NavaidRecord{});
  Picked.push_back(Rec("FIX", "ABESI", 0, 0, "ABESI"));
  // Run only for its side effect: it leaves ABESI in Navaids[0] for the two hovers below.
  Hover(1);
  Picked.assign(1, NavaidRecord{});  // the table shrank under the pointer
  const Drawn d = Hover(1);
  EXPECT_EQ(d.texts, std::vector<std::string>{"   ABESI ABESI "});
  // Declared after the hover at index 1, which is merely past the end; the one absorbed failure
  // belongs to -3, and the label is still drawn from Navaids[0].
  ExpectAbsorbed expect(1);  // a wrong index fails that statement only
  const Drawn negative = Hover(-3);
  EXPECT_EQ(negative.texts, std::vector<std::string>{"   ABESI ABESI "});
}

}  // namespace
