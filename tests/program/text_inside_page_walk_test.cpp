// Every text of a page whole where it lands, as a user reads it: each page
// reached with the mouse against the stand-in, at the window sizes users
// run (the first-run size, a small and a wide screen, a display on its
// side). One frame is fed back (OpenGL feedback of the glyphs each text
// drew, between the trace's markers) while the text trace records the
// scissor box of the moment; a text whose glyphs reach past the window or
// past the box that clips them, while part of them shows, is cut; one that
// a clip box hides whole is lost. A
// scale's text (tape and ladder labels, rolling digits) may roll out of
// its own instrument's window, but not past an edge of it that the page's
// edge has cut down.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/gfx/gfx_state.h"
#include "app/instructor/page_frame.h"
#include "app/program/main_window.h"
#include "app/program/shutdown.h"
#include "tests/support/gl_harness.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::EndHandler;
using vt_test::UserWalk;

struct Box {
  double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
  void Grow(double x, double y) {
    x1 = std::min(x1, x);
    y1 = std::min(y1, y);
    x2 = std::max(x2, x);
    y2 = std::max(y2, y);
  }
  bool Empty() const { return x2 < x1; }
};

// Half a pixel of give either way: the clip's edges are whole pixels, the
// glyphs' outlines are not.
constexpr double kGive = 0.5;

bool Within(const Box& in, const Box& room) {
  return in.x1 >= room.x1 - kGive && in.x2 <= room.x2 + kGive && in.y1 >= room.y1 - kGive &&
         in.y2 <= room.y2 + kGive;
}
bool Overlaps(const Box& a, const Box& b) {
  return a.x1 < b.x2 - kGive && a.x2 > b.x1 + kGive && a.y1 < b.y2 - kGive && a.y2 > b.y1 + kGive;
}
std::string Show(const Box& b) {
  char s[96];
  std::snprintf(s, sizeof s, "x %.1f..%.1f, y %.1f..%.1f", b.x1, b.x2, b.y1, b.y2);
  return s;
}

// One drawn text: its trace entry and the window box of its glyphs.
struct DrawnText {
  TextTraceEntry entry;
  Box glyphs;
};

// The texts of the next frame with the glyph geometry they drew (window
// pixels, rows from the bottom).
std::vector<DrawnText> FedBackTexts(UserWalk& walk) {
  if (MainWindow()) MainWindow()->MakeCurrent();
  TextTraceLog.clear();
  TextTraceOn = true;
  TextTraceGlyphMarks = true;
  const std::vector<vt::test::FeedbackItem> items =
      vt::test::CaptureFeedbackOnCurrentContext([&] {
        walk.Ticks(1);
        if (MainWindow()) MainWindow()->MakeCurrent();
      });
  TextTraceOn = false;
  TextTraceGlyphMarks = false;
  std::map<size_t, Box> glyphs;
  long current = -1;
  for (const auto& item : items) {
    if (item.kind == vt::test::FeedbackItem::kPassThrough) {
      if (item.passThrough >= kTraceGlyphsMark)
        current = static_cast<long>(item.passThrough - kTraceGlyphsMark);
      else if (item.passThrough == kTraceGlyphsEnd)
        current = -1;
      continue;
    }
    if (current < 0) continue;
    for (const auto& v : item.v) glyphs[static_cast<size_t>(current)].Grow(v.x, v.y);
  }
  std::vector<DrawnText> out;
  for (const auto& [i, box] : glyphs)
    if (i < TextTraceLog.size()) out.push_back({TextTraceLog[i], box});
  return out;
}

Box WindowArea() {
  Box window;
  window.Grow(0, 0);
  window.Grow(ClientWidth, ClientHeight);
  return window;
}

// Where a text can show: the window, and the scissor box while it clips.
Box VisibleArea(const TextTraceEntry& e) {
  Box visible = WindowArea();
  if (e.clipped) {
    visible.x1 = std::max<double>(visible.x1, e.scissor[0]);
    visible.y1 = std::max<double>(visible.y1, e.scissor[1]);
    visible.x2 = std::min<double>(visible.x2, e.scissor[0] + e.scissor[2]);
    visible.y2 = std::min<double>(visible.y2, e.scissor[1] + e.scissor[3]);
  }
  return visible;
}

// Each text of the frame that shows only in part, with where and why.
std::vector<std::string> CutTexts(const std::vector<DrawnText>& texts) {
  std::vector<std::string> cut;
  const Box window = WindowArea();
  for (const DrawnText& t : texts) {
    const TextTraceEntry& e = t.entry;
    const Box visible = VisibleArea(e);
    if (Within(t.glyphs, visible)) continue;
    // A text a clip box hides whole is lost too, unless it is a scale's,
    // rolled out of view.
    const bool hidden = !Overlaps(t.glyphs, visible);
    if (hidden && (!e.clipped || e.scale)) continue;
    // The edges of the visible box the glyphs reach past.
    const int crossed = (t.glyphs.x1 < visible.x1 - kGive ? kEdgeLeft : 0) |
                        (t.glyphs.y1 < visible.y1 - kGive ? kEdgeBottom : 0) |
                        (t.glyphs.x2 > visible.x2 + kGive ? kEdgeRight : 0) |
                        (t.glyphs.y2 > visible.y2 + kGive ? kEdgeTop : 0);
    const bool pageCut = (crossed & e.pageCutEdges) != 0;
    // A scale rolling out of its own window where the page left it whole.
    if (e.scale && !pageCut && Within(t.glyphs, window)) continue;
    cut.push_back("\"" + e.text + "\" (" + e.proc + ") glyphs " + Show(t.glyphs) + " shown in " +
                  Show(visible) +
                  (hidden                    ? ": hidden by its clip box"
                   : !Within(t.glyphs, window) ? ": cut by the window's edge"
                   : pageCut                 ? ": cut by the page area's edge"
                                             : ": cut by its clip box"));
  }
  return cut;
}

struct Row {
  const char* name;
  const char* exe;
  // From the edition's first screen to the page, as a user goes there.
  std::function<::testing::AssertionResult(UserWalk&)> reach;
  // Texts that must show whole at least once in level flight (the page
  // is really shown).
  std::vector<std::string> whole;
  // The aircraft's attitude at the stand-in (pitch, bank; degrees), one
  // frame each: level flight, and for the ladder nose down, nose up and
  // banked far enough for its +10 and -10 labels to reach its window's
  // edges.
  std::vector<std::pair<double, double>> attitudes = {{0, 0}};
};

::testing::AssertionResult Item(UserWalk& walk, const char* item, const char* page) {
  if (auto r = walk.PressPageItem(item); !r) return r;
  walk.Ticks(2);
  if (CurrentPage != page) return ::testing::AssertionFailure() << "on page \"" << CurrentPage << "\"";
  return ::testing::AssertionSuccess();
}

// The pages with clipped instruments first (the head-up display's tapes,
// ladder and rolling digits, the standby instrument's), then the densest
// text: the main page's index, and the map edition's screen with its
// options menu open.
const Row kRows[] = {
    {"HUD",
     "zqInst",
     [](UserWalk& w) { return Item(w, "HUD", "HUD"); },
     {"10", "-5", "GS"},
     {{0, 0}, {-3, 0}, {3, 0}, {0, 30}}},
    {"INSTRUMENTS",
     "zqInst",
     [](UserWalk& w) { return Item(w, "INSTRU-/MENTS", "INSTRUMENTS"); },
     {}},
    {"MAIN", "zqInst", [](UserWalk&) { return ::testing::AssertionSuccess(); }, {}},
    {"LOGGER", "zqInst", [](UserWalk& w) { return Item(w, "LOGGER", "LOGGER"); }, {}},
    {"map edition, options menu",
     "Veltrane",
     [](UserWalk& w) {
       auto r = w.PressBar("MENU");
       w.Ticks(2);
       return r;
     },
     {}},
};

const std::pair<int, int> kSizes[] = {{800, 600}, {1024, 768}, {1920, 1080}, {768, 1024}};

TEST(TextInsidePageWalk, NoTextIsCutByThePageOrItsClipBoxAtAnySize) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    EndHandler ending;
    UserWalk::Options o;
    o.exe = row.exe;
    // Airborne and held in slew (the stand-in then keeps the attitude it
    // is given), on a heading whose digits are known.
    o.prepareSimulator = [](vt_test::StandinFixture& sim) {
      auto a = sim.server().AircraftState();
      a.onGround = false;
      a.altFt = 3000;
      a.headingDeg = 123;
      a.slew = 1;
      sim.server().SetAircraftState(a);
    };
    UserWalk walk(o);
    walk.Ticks(150);  // the instruments' smoothing closes on the aircraft
    ASSERT_TRUE(row.reach(walk));
    for (const auto& [w, h] : kSizes)
      for (const auto& [pitch, bank] : row.attitudes) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + ", pitch " + std::to_string(pitch) +
                   ", bank " + std::to_string(bank));
      walk.Resize(w, h);
      auto a = walk.sim().server().AircraftState();
      a.pitchDeg = pitch;
      a.bankDeg = bank;
      walk.sim().server().SetAircraftState(a);
      walk.Ticks(5);
      const std::vector<DrawnText> texts = FedBackTexts(walk);
      ASSERT_FALSE(texts.empty()) << "no text fed back";
      for (const std::string& cut : CutTexts(texts)) ADD_FAILURE() << cut;
      if (pitch != 0 || bank != 0) continue;
      for (const std::string& want : row.whole)
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [&](const DrawnText& t) {
                                  return t.entry.text == want &&
                                         Within(t.glyphs, VisibleArea(t.entry));
                                }))
            << "\"" << want << "\" is not shown whole";
    }
  }
}

}  // namespace
