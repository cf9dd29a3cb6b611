// Every text of every page whole where it lands, as a user reads it: each
// page of both editions (the instructor's MAIN and the pages of its index,
// the map edition's map; in each the options menu, the keyboard help and
// the EXIT question) reached with the mouse or its key against the
// stand-in, at the window sizes users run (the first-run size, a small and
// a wide screen, a display on its side); one program start per edition.
// One frame is fed back (OpenGL feedback of the glyphs each text drew,
// between the trace's markers) while the text trace records the scissor
// box of the moment; a text whose glyphs reach past the window or past the
// box that clips them, while part of them shows, is cut; one that a clip
// box hides whole is lost. A scale's text (tape and ladder labels, rolling
// digits) may roll out of its own instrument's window, but not past an
// edge of it that the page's edge has cut down.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/gfx/gfx_state.h"
#include "app/instructor/page_frame.h"
#include "app/instructor/page_registry.h"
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

// The texts of the next frame placed from the trace's own window figures
// (origin, em and width in pixels; the letters from a fifth of the em below
// the base line to three quarters above), for a page whose 3-D model Mesa
// cannot feed back.
std::vector<DrawnText> TracedTexts(UserWalk& walk) {
  TextTraceLog.clear();
  TextTraceOn = true;
  walk.Ticks(1);
  TextTraceOn = false;
  std::vector<DrawnText> out;
  for (const TextTraceEntry& e : TextTraceLog) {
    if (std::isnan(e.winX) || e.winWidth <= 0) continue;
    DrawnText t{e, {}};
    t.glyphs.Grow(e.winX, e.winY - 0.2 * e.winEm);
    t.glyphs.Grow(e.winX + e.winWidth, e.winY + 0.75 * e.winEm);
    out.push_back(t);
  }
  TextTraceLog.clear();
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
  // From the edition's first screen (MAIN, the map edition's map) to the
  // page, as a user goes there.
  std::function<::testing::AssertionResult(UserWalk&)> reach;
  // Back to the first screen.
  std::function<::testing::AssertionResult(UserWalk&)> leave;
  // Texts that must show whole at least once in level flight (the page
  // is really shown).
  std::vector<std::string> whole = {};
  // The aircraft's attitude at the stand-in (pitch, bank; degrees), one
  // frame each: level flight, and for the ladder nose down, nose up and
  // banked far enough for its +10 and -10 labels to reach its window's
  // edges.
  std::vector<std::pair<double, double>> attitudes = {{0, 0}};
  // Its glyphs fed back (else placed from the trace: Mesa's feedback mode
  // fails on a 3-D model's display lists).
  bool feedback = true;
};

::testing::AssertionResult Stay(UserWalk&) {
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult OnPage(UserWalk& walk, const char* page) {
  walk.Ticks(2);
  if (CurrentPage != page) return ::testing::AssertionFailure() << "on page \"" << CurrentPage << "\"";
  return ::testing::AssertionSuccess();
}

// A button of the main page's index, and the page it shows.
std::function<::testing::AssertionResult(UserWalk&)> Index(const char* item, const char* page) {
  return [=](UserWalk& w) {
    if (auto r = w.PressPageItem(item); !r) return r;
    return OnPage(w, page);
  };
}

::testing::AssertionResult BackToMain(UserWalk& w) {
  if (auto r = w.PressPageItem("MAIN"); !r) return r;
  w.Ticks(2);
  if (!IsMainPage(CurrentPage)) return ::testing::AssertionFailure() << "on page \"" << CurrentPage << "\"";
  return ::testing::AssertionSuccess();
}

// A key that opens a pop-up and closes it again.
std::function<::testing::AssertionResult(UserWalk&)> KeyPress(SDL_Keycode key) {
  return [=](UserWalk& w) {
    w.Key(key);
    w.Ticks(2);
    return ::testing::AssertionSuccess();
  };
}

::testing::AssertionResult OpenMenu(UserWalk& w) {
  w.Key(SDLK_ESCAPE);
  w.Ticks(2);
  if (!MenuOpen) return ::testing::AssertionFailure() << "the options menu did not open";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult AskExit(UserWalk& w) {
  if (auto r = w.PressPageItem("EXIT"); !r) return r;
  w.Ticks(2);
  if (!MessageActive) return ::testing::AssertionFailure() << "no EXIT question";
  return ::testing::AssertionSuccess();
}

// The h key as typed: the keyboard help.
::testing::AssertionResult TypeHelpKey(UserWalk& w) {
  vt_test::TypeH(w);
  return ::testing::AssertionSuccess();
}

// A bar button (the map edition's MENU, EXIT).
std::function<::testing::AssertionResult(UserWalk&)> Bar(const char* caption) {
  return [=](UserWalk& w) {
    auto r = w.PressBar(caption);
    w.Ticks(2);
    return r;
  };
}

::testing::AssertionResult ChooseStay(UserWalk& w) {
  auto r = w.ChooseOption("NO - RETURN TO PROGRAM");
  w.Ticks(2);
  return r;
}

Row Page(const char* item, const char* page, std::vector<std::string> whole = {}) {
  return {page, Index(item, page), BackToMain, std::move(whole)};
}

// Every page of the instructor edition: MAIN and the 22 pages of its
// index, the options menu, the keyboard help and the EXIT list over it.
// The head-up display at the attitudes that take its ladder to its edges.
std::vector<Row> InstructorRows() {
  std::vector<Row> rows = {
      {"MAIN", Stay, Stay},
      Page("LOAD/FUEL", "LOAD/FUEL"),
      Page("MAP", "MAP"),
      Page("VIEW", "VIEW"),
      Page("FAIL", "FAIL"),
      Page("CONTROL", "CONTROL"),
      Page("DISPLAYS", "DISPLAYS"),
      Page("FLIGHT/CONTROLS", "FLIGHT CONTROLS"),
      Page("CONFLICT", "CONFLICT"),
      Page("SLEW", "SLEW"),
      Page("VPATH", "VPATH", {"50000", "CLIMB"}),
      Page("ATTITUDE", "ATTITUDE"),
      Page("INSTRU-/MENTS", "INSTRUMENTS"),
      Page("POSITION", "POSITION"),
      Page("HUD", "HUD", {"10", "-5", "GS"}),
      Page("MALF TEST", "MALF TEST"),
      Page("TEST", "TEST"),
      Page("SESSIONS", "SESSIONS"),
      Page("ENVIRON-/MENT", "ENVIRONMENT"),
      Page("APPROACH", "APPROACH"),
      Page("FLIGHT/MODEL", "FLIGHT MODEL"),
      Page("LOGGER", "LOGGER"),
      Page("OBJECTS", "OBJECTS"),
      // The pop-ups draw their texts into display lists, compiled as they
      // are drawn, whose glyphs are not fed back: these rows measure the
      // rest of their frame.
      {"options menu", OpenMenu, KeyPress(SDLK_ESCAPE)},
      {"keyboard help", TypeHelpKey, TypeHelpKey},
      {"EXIT list", AskExit, ChooseStay, {"NO - RETURN TO PROGRAM"}},
  };
  for (Row& r : rows) {
    if (std::string_view(r.name) == "HUD") r.attitudes = {{0, 0}, {-3, 0}, {3, 0}, {0, 30}};
    if (std::string_view(r.name) == "ATTITUDE") r.feedback = false;
  }
  return rows;
}

// Every screen of the map edition: the map with its bar, the options menu
// and its NAVAID RANGE list, the EXIT list (it draws no keyboard help).
std::vector<Row> MapEditionRows() {
  return {
      {"map", Stay, Stay},
      {"options menu", Bar("MENU"), Bar("MENU")},
      {"NAVAID RANGE",
       [](UserWalk& w) {
         if (auto r = w.PressBar("MENU"); !r) return r;
         auto r = w.PressMenuRow(11);
         w.Ticks(2);
         return r;
       },
       KeyPress(SDLK_ESCAPE)},
      {"EXIT list", Bar("EXIT"), ChooseStay, {"QUIT - PROGRAM ONLY"}},
  };
}

const std::pair<int, int> kSizes[] = {{800, 600}, {1024, 768}, {1920, 1080}, {768, 1024}};

struct Edition {
  const char* exe;
  std::vector<Row> rows;
};

// One program start for each edition; at each size every page is reached
// from the first screen, fed back, and left.
TEST(TextInsidePageWalk, NoTextOfAnyPageIsCutByThePageOrItsClipBoxAtAnySize) {
  const Edition editions[] = {{"zqInst", InstructorRows()}, {"Veltrane", MapEditionRows()}};
  for (const Edition& edition : editions) {
    SCOPED_TRACE(edition.exe);
    EndHandler ending;
    UserWalk::Options o;
    o.exe = edition.exe;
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
    for (const auto& [w, h] : kSizes) {
      const std::string size = std::to_string(w) + "x" + std::to_string(h);
      SCOPED_TRACE(size);
      walk.Resize(w, h);
      for (const Row& row : edition.rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(row.reach(walk));
        for (const auto& [pitch, bank] : row.attitudes) {
          SCOPED_TRACE("pitch " + std::to_string(pitch) + ", bank " + std::to_string(bank));
          auto a = walk.sim().server().AircraftState();
          a.pitchDeg = pitch;
          a.bankDeg = bank;
          walk.sim().server().SetAircraftState(a);
          // The head-up display's smoothing closes on a new attitude.
          walk.Ticks(row.attitudes.size() > 1 ? 5 : 1);
          const std::vector<DrawnText> texts =
              row.feedback ? FedBackTexts(walk) : TracedTexts(walk);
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
        ASSERT_TRUE(row.leave(walk));
      }
    }
  }
}

}  // namespace
