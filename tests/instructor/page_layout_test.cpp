// Every instructor page at the window sizes users have: each caption of the
// page grid, of the command bar, of the MAP page's read-outs and of the
// editor's save question lies inside its cell and inside the window, no two
// captions of a page overlap, and MAIN can be clicked. The program draws
// each page with its own painter; the text drawers report what they drew.
#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/editor_state.h"
#include "app/core/map_frame_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/page_placement.h"
#include "app/gfx/page_views.h"
#include "app/gfx/text.h"
#include "app/gfx/map_layer_state.h"
#include "app/gfx/overlay_state.h"
#include "app/gfx/view3d_state.h"
#include "app/instructor/page_registry.h"
#include "app/navdata/navdata_state.h"
#include "app/program/main_window.h"
#include "app/ui/options_menu.h"
#include "platform/clock.h"
#include "platform/window.h"
#include "app/ui/editor/editor_view_state.h"
#include "tests/support/page_station.h"

namespace {

// A glyph's ink from the baseline, in ems: capitals and digits reach
// about 0.73 up, descenders 0.24 down.
constexpr double kAscent = 0.73, kDescent = 0.24;
// Half a page unit, or a pixel, of give for rounding.
constexpr double kGiveUnits = 0.5, kGivePixels = 1.0;

struct Box {
  double x1, y1, x2, y2;
};

// A window size a row of a layout check is drawn at.
struct WindowSize {
  const char* name;
  int width, height;
  bool fullScreen;
};

Box FrameBox(const TextTraceEntry& e) {
  return {e.x, e.y - kDescent * e.size, e.x + e.width, e.y + kAscent * e.size};
}

Box WindowBox(const TextTraceEntry& e) {
  return {e.winX, e.winY - kDescent * e.winEm, e.winX + e.winWidth, e.winY + kAscent * e.winEm};
}

// Whether a text has ink below its baseline (descenders, brackets).
bool Descends(const std::string& text) {
  return text.find_first_of("gjpqy,;()[]{}|_@Q") != std::string::npos;
}

bool Within(const Box& in, double x1, double y1, double x2, double y2, double give) {
  return in.x1 >= x1 - give && in.x2 <= x2 + give && in.y1 >= y1 - give && in.y2 <= y2 + give;
}

bool Overlap(const Box& a, const Box& b) {
  return a.x1 < b.x2 - kGivePixels && b.x1 < a.x2 - kGivePixels && a.y1 < b.y2 - kGivePixels &&
         b.y1 < a.y2 - kGivePixels;
}

// Two texts on one line closer than this many ems read as one word
// ("TRM" and "THR" side by side read "TRMTHR"); a blank is about 0.32 em.
constexpr double kWordGapEm = 0.2;

// Whether two texts on one line (their ink overlapping by half the smaller
// height) stand closer than a word gap.
bool RunTogether(const Box& a, const Box& b, double emA, double emB) {
  const double overlapY = std::min(a.y2, b.y2) - std::max(a.y1, b.y1);
  const double smaller = std::min(a.y2 - a.y1, b.y2 - b.y1);
  if (overlapY < smaller / 2) return false;
  const double gap = std::max(a.x1, b.x1) - std::min(a.x2, b.x2);
  return gap < kWordGapEm * std::min(emA, emB);
}

// The ink of a text in the window, its leading and trailing blanks left off
// and nothing below the baseline unless a character reaches there.
Box InkBox(const TextTraceEntry& e) {
  Box b = WindowBox(e);
  if (!Descends(e.text)) b.y1 = e.winY;
  const size_t first = e.text.find_first_not_of(' '), last = e.text.find_last_not_of(' ');
  const double lead = TextWidthEm(e.text.substr(0, first)) * e.winEm;
  const double trail = TextWidthEm(e.text.substr(last + 1)) * e.winEm;
  b.x1 += lead;
  b.x2 -= trail;
  return b;
}

// What is wrong with the captions of one frame, one line each.
// freeTexts: also the texts drawn outside any cell (a diagram's captions),
// for the overlap check alone; texts cut to a window of their own (the
// rolling digits of a counter) are left out.
std::vector<std::string> LayoutFaults(int width, int height, bool freeTexts = true) {
  std::vector<std::string> faults;
  std::vector<const TextTraceEntry*> shown;
  for (const TextTraceEntry& e : TextTraceLog) {
    if (e.text.find_first_not_of(' ') == std::string::npos) continue;
    if (!e.box.set) {
      if (freeTexts && !e.clipped && !std::isnan(e.winX) && e.winEm > 0) shown.push_back(&e);
      continue;
    }
    if (!Within(FrameBox(e), e.box.x1, e.box.y1, e.box.x2, e.box.y2, kGiveUnits))
      faults.push_back("\"" + e.text + "\" leaves its cell");
    if (std::isnan(e.winX)) continue;  // drawn from a list: its cell is checked
    if (!Within(WindowBox(e), 0, 0, width, height, kGivePixels))
      faults.push_back("\"" + e.text + "\" leaves the window");
    shown.push_back(&e);
  }
  for (size_t i = 0; i < shown.size(); ++i)
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const TextTraceEntry &a = *shown[i], &b = *shown[j];
      if (Overlap(InkBox(a), InkBox(b)))
        faults.push_back("\"" + a.text + "\" over \"" + b.text + "\"");
      else if (RunTogether(InkBox(a), InkBox(b), a.winEm, b.winEm))
        faults.push_back("\"" + a.text + "\" runs into \"" + b.text + "\"");
    }
  return faults;
}

TEST(PageLayout, EveryCaptionFitsItsCellAndTheWindowAtEverySize) {
  vt_test::PageStation station(VT_BIN_DIR, VT_SOURCE_DIR "/data");
  ASSERT_TRUE(station.started());
  struct Size {
    const char* name;
    int width, height;
    bool fullScreen;
    float fontSize = 1;  // as FONT + and FONT - leave it
  } sizes[] = {
      {"800 x 600 (4:3)", 800, 600, false},
      {"first-run 1024 x 768", 1024, 768, false},
      {"1280 x 1024 (5:4)", 1280, 1024, false},
      {"1280 x 800 (16:10)", 1280, 800, false},
      {"1280 x 720 (16:9)", 1280, 720, false},
      {"1366 x 768 (16:9)", 1366, 768, false},
      {"1920 x 1080 (16:9)", 1920, 1080, false},
      {"1920 x 1200 (16:10)", 1920, 1200, false},
      {"full screen 1024 x 768", 1024, 768, true},
      {"full screen 1280 x 720", 1280, 720, true},
      {"full screen 1920 x 1080", 1920, 1080, true},
      {"full screen 1920 x 1200", 1920, 1200, true},
      {"1024 x 768, smallest font", 1024, 768, false, 0.6f},
      {"1024 x 768, largest font", 1024, 768, false, 2.0f},
  };
  TextTraceOn = true;
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.name);
    station.Resize(s.width, s.height, s.fullScreen);
    Settings.FontSize = s.fontSize;
    for (const std::string& page : vt_test::PageStation::Pages()) {
      station.Paint(page);
      std::vector<std::string> faults = LayoutFaults(s.width, s.height);
      std::ostringstream all;
      for (const auto& f : faults) all << "\n  " << f;
      EXPECT_TRUE(faults.empty()) << page << ":" << all.str();
    }
    // The editor's save question over a page.
    EditActive = true;
    EditPrompt = kSaveQuestion;
    station.Paint("SESSIONS");
    // The editor covers the page: its own lines and cells are checked.
    std::vector<std::string> faults = LayoutFaults(s.width, s.height, false);
    EXPECT_TRUE(faults.empty()) << "the editor's save question: " << faults.front();
    EditActive = false;
    EditPrompt.clear();
    // The option lists over a page: the longest option the program offers
    // and the logger's stretches.
    for (const char* options : {"NO - RETURN TO PROGRAM&QUIT - PROGRAM ONLY&YES - PROCEED WITH SIM SHUTDOWN&",
                                "COMPLETE DATA&LAST120&30 SECONDS&60 SECONDS&"}) {
      MessageId = "OPTIONS";
      MessageList[0] = options;
      MessageActive = true;
      station.Paint("MAIN");
      faults = LayoutFaults(s.width, s.height, false);
      std::ostringstream all;
      for (const auto& f : faults) all << "\n  " << f;
      EXPECT_TRUE(faults.empty()) << "the option list " << options << ":" << all.str();
      MessageActive = false;
    }
  }
  TextTraceOn = false;
}

// At the first-run window size the command bar's captions and the FAIL
// page's trigger captions stay large enough to read: an em of at least
// kReadableEm pixels (capitals about 7 pixels high).
TEST(PageLayout, TheBarAndTheFailTriggersAreReadableAtTheFirstRunSize) {
  constexpr double kReadableEm = 10;
  vt_test::PageStation station(VT_BIN_DIR, VT_SOURCE_DIR "/data");
  ASSERT_TRUE(station.started());
  TextTraceOn = true;
  for (const float fontSize : {0.6f, 1.0f, 2.0f}) {
    SCOPED_TRACE(fontSize);
    station.Resize(1024, 768, false);
    Settings.FontSize = fontSize;
    station.Paint("FAIL");
    // The bar is drawn from a list, so its captions come in bar units: the
    // view is as many units across half the window's longer side as the
    // bar lies deep.
    const double barPixels = 1024 / 2.0 / std::fabs(CommandZ);
    std::vector<std::string> small;
    for (const TextTraceEntry& e : TextTraceLog) {
      if (!e.box.set) continue;
      const bool onBar = std::isnan(e.winEm);
      const bool trigger = e.text.find("INITIATE") != std::string::npos || e.text == "KTS IAS" ||
                           e.text == "FT AGL" || e.text == "FT MSL" || e.text == "SECONDS";
      if (!onBar && !trigger) continue;
      const double em = onBar ? e.size * barPixels : e.winEm;
      if (em < kReadableEm) small.push_back("\"" + e.text + "\" " + std::to_string(em) + " px");
    }
    std::ostringstream all;
    for (const auto& t : small) all << "\n  " << t;
    EXPECT_TRUE(small.empty()) << all.str();
  }
  TextTraceOn = false;
}

// MAIN leads back from every page at every size: a click where its button
// is drawn, through the window's events.
TEST(PageLayout, MainIsReachableWithTheMouseAtEverySize) {
  vt_test::PageStation station(VT_BIN_DIR, VT_SOURCE_DIR "/data");
  ASSERT_TRUE(station.started());
  const WindowSize sizes[] = {
      {"800 x 600", 800, 600, false},
      {"1280 x 720 (16:9)", 1280, 720, false},
      {"full screen 1024 x 768", 1024, 768, true},
      {"full screen 1920 x 1080", 1920, 1080, true},
  };
  TextTraceOn = true;
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.name);
    station.Resize(s.width, s.height, s.fullScreen);
    for (const std::string& page : {std::string("FAIL"), std::string("MAP")}) {
      SCOPED_TRACE(page);
      station.Paint(page);
      const TextTraceEntry* main = nullptr;
      for (const TextTraceEntry& e : TextTraceLog)
        if (e.text == "MAIN" && e.box.set) main = &e;
      ASSERT_NE(main, nullptr);
      // The middle of the caption; window rows count from the top.
      const int x = static_cast<int>(main->winX + main->winWidth / 2);
      const int y = s.height - static_cast<int>(main->winY + 0.35 * main->winEm);
      station.Click(x, y);
      EXPECT_TRUE(IsMainPage(CurrentPage)) << "on \"" << CurrentPage << "\"";
    }
  }
  TextTraceOn = false;
}

// The FAIL page's trigger captions stand as tall as the captions beside
// them ("CONDITIONS" above, the unit right of each value), and still fit
// their cells (the layout check above): a long caption is condensed, not
// made smaller.
TEST(PageLayout, TheFailTriggerCaptionsAreAsTallAsTheirNeighbours) {
  vt_test::PageStation station(VT_BIN_DIR, VT_SOURCE_DIR "/data");
  ASSERT_TRUE(station.started());
  struct Size {
    const char* name;
    int width, height;
  } sizes[] = {{"first-run 1024 x 768", 1024, 768}, {"1920 x 1080", 1920, 1080}};
  TextTraceOn = true;
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.name);
    station.Resize(s.width, s.height, false);
    station.Paint("FAIL");
    std::vector<const TextTraceEntry*> triggers, neighbours;
    for (const TextTraceEntry& e : TextTraceLog) {
      if (!e.box.set) continue;
      if (e.text == "INITIATE FAILURE") triggers.push_back(&e);
      if (e.text == "CONDITIONS" || e.text == "KTS IAS" || e.text == "FT AGL" ||
          e.text == "FT MSL" || e.text == "SECONDS")
        neighbours.push_back(&e);
    }
    ASSERT_EQ(triggers.size(), 4u);
    ASSERT_EQ(neighbours.size(), 5u);
    const double em = neighbours.front()->winEm;
    for (const TextTraceEntry* n : neighbours) EXPECT_NEAR(n->winEm, em, 0.01) << n->text;
    for (const TextTraceEntry* t : triggers) {
      EXPECT_NEAR(t->winEm, em, 0.01) << "at " << t->x << ", " << t->y;
      EXPECT_LE(t->x + t->width, t->box.x2 + kGiveUnits) << "leaves its cell";
    }
    // A button's label is condensed before it is shrunk, as a caption is:
    // the switch "ALL CONDITIONS", too long for its button even condensed,
    // comes out nearly as tall as the speed's value in a button of the same
    // height ("---"), where shrinking alone made it 0.79 of that.
    const TextTraceEntry *all = nullptr, *value = nullptr;
    for (const TextTraceEntry& e : TextTraceLog) {
      if (!e.box.set) continue;
      if (e.text == "ALL CONDITIONS") all = &e;
      if (e.text == "---") value = &e;
    }
    ASSERT_TRUE(all && value);
    EXPECT_GT(all->winEm, 0.9 * value->winEm);
    EXPECT_LE(all->x + all->width, all->box.x2 + kGiveUnits) << "leaves its button";
    EXPECT_GE(all->x, all->box.x1 - kGiveUnits) << "leaves its button";
  }
  TextTraceOn = false;
}

// The VIEW page's items carry a "^" in their names, which is no lit mark:
// an item is lit only while it is on (the look the view has, the plot
// shown), as the user clicks through them.
TEST(PageLayout, TheViewItemsAreLitOnlyWhileOn) {
  vt_test::PageStation station(VT_BIN_DIR, VT_SOURCE_DIR "/data");
  ASSERT_TRUE(station.started());
  station.Resize(1024, 768, false);
  TextTraceOn = true;
  // The items drawn lit (green) in the frame last painted.
  auto lit = [] {
    std::vector<std::string> out;
    for (const TextTraceEntry& e : TextTraceLog)
      if (e.box.set && e.color[1] > 0.99f && e.color[0] < 0.01f) out.push_back(e.text);
    std::sort(out.begin(), out.end());
    return out;
  };
  auto click = [&](const std::string& item) {
    const TextTraceEntry* at = nullptr;
    for (const TextTraceEntry& e : TextTraceLog)
      if (e.text == item && e.box.set) at = &e;
    if (!at) return false;
    station.Click(static_cast<int>(at->winX + at->winWidth / 2),
                  768 - static_cast<int>(at->winY + 0.35 * at->winEm));
    station.Paint("VIEW");
    return true;
  };
  station.Paint("VIEW");
  EXPECT_EQ(lit(), std::vector<std::string>{"FRONT"}) << "at start the view looks ahead";
  EXPECT_FALSE(ViewShowPlot);
  struct Row {
    const char* click;
    std::vector<std::string> lit;
  } rows[] = {
      {"PLOT", {"FRONT", "PLOT"}},
      {"LEFT", {"LEFT", "PLOT"}},
      {"BACK", {"BACK", "PLOT"}},
      {"PLOT RESET", {"BACK", "PLOT"}},
      {"PLOT", {"BACK"}},
      {"RIGHT", {"RIGHT"}},
      {"RESET", {"FRONT"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.click);
    ASSERT_TRUE(click(r.click));
    EXPECT_EQ(CurrentPage, "VIEW");
    EXPECT_EQ(lit(), r.lit);
  }
  TextTraceOn = false;
}

// The INSTRUMENTS page's views draw inside the page area at every size,
// and nothing of them lies on the command bar's read-out line ("IAS ...
// HDG ... ALT"), which stays below the page area. The views are drawn
// alone on black in the frame the painter gives them, and every lit pixel
// is checked (in the windowed rows: full screen, the offscreen driver's
// drawable is not the window's size). Drawn this way on their own, only
// the radio bearing card's pixels come through; the standby instrument,
// which shows in the painted frame, is not seen by this check.
TEST(PageLayout, TheInstrumentsStayInsideThePageAreaAndOffTheReadOut) {
  vt_test::PageStation station(VT_BIN_DIR, VT_SOURCE_DIR "/data");
  ASSERT_TRUE(station.started());
  const WindowSize sizes[] = {
      {"800 x 600 (4:3)", 800, 600, false},
      {"first-run 1024 x 768", 1024, 768, false},
      {"1280 x 1024 (5:4)", 1280, 1024, false},
      {"1280 x 720 (16:9)", 1280, 720, false},
      {"1920 x 1080 (16:9)", 1920, 1080, false},
      {"full screen 1024 x 768", 1024, 768, true},
      {"full screen 1920 x 1080", 1920, 1080, true},
  };
  TextTraceOn = true;
  for (const auto& s : sizes) {
    SCOPED_TRACE(s.name);
    station.Resize(s.width, s.height, s.fullScreen);
    station.Paint("INSTRUMENTS");
    const TextTraceEntry* readOut = nullptr;
    for (const TextTraceEntry& e : TextTraceLog)
      if (e.text.starts_with("IAS ") && !std::isnan(e.winEm)) readOut = &e;
    ASSERT_NE(readOut, nullptr);
    const Box line = WindowBox(*readOut);

    // The overlay frame of the painter, the views alone on black.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 20000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawPageViews();
    int w = 0, h = 0;
    const std::vector<uint8_t> rgb = station.Pixels(w, h);
    ASSERT_EQ(rgb.size(), static_cast<size_t>(w) * h * 3);

    // The page area in window pixels (rows from the bottom).
    const PagePlacement at = FittedPagePlacement();
    glTranslated(at.x, at.y, at.z);
    GLdouble mv[16], pr[16];
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    glLoadIdentity();
    GLdouble x1 = 0, y1 = 0, x2 = 0, y2 = 0, z = 0;
    gluProject(kPageAreaLeft, kPageAreaBottom, 0, mv, pr, vp, &x1, &y1, &z);
    gluProject(kPageAreaRight, kPageAreaTop, 0, mv, pr, vp, &x2, &y2, &z);
    EXPECT_LT(line.y2, y1) << "the read-out line lies below the page area";
    if (s.fullScreen) continue;

    int outside = 0, onLine = 0, drawn = 0;
    Box seen{1e9, 1e9, -1e9, -1e9};
    for (int row = 0; row < h; ++row) {
      for (int col = 0; col < w; ++col) {
        const uint8_t* p = &rgb[(static_cast<size_t>(row) * w + col) * 3];
        if (std::max({p[0], p[1], p[2]}) < 16) continue;
        const double x = col + 0.5, y = h - row - 0.5;
        ++drawn;
        seen = {std::min(seen.x1, x), std::min(seen.y1, y), std::max(seen.x2, x),
                std::max(seen.y2, y)};
        if (x < x1 - kGivePixels || x > x2 + kGivePixels || y < y1 - kGivePixels ||
            y > y2 + kGivePixels)
          ++outside;
        if (x >= line.x1 && x <= line.x2 && y >= line.y1 && y <= line.y2) ++onLine;
      }
    }
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(outside, 0) << "drawn " << seen.x1 << ".." << seen.x2 << " x " << seen.y1 << ".."
                          << seen.y2 << ", page area " << x1 << ".." << x2 << " x " << y1 << ".."
                          << y2;
    EXPECT_EQ(onLine, 0);
  }
  TextTraceOn = false;
}

// Where the command bar's cell i (1..24) is drawn: window pixels, rows
// from the top, as the bar is placed for the current window (one bar unit
// at depth z spans half the square viewport over |z| units).
Box BarCellPixels(int i) {
  const PagePlacement at = FittedBarPlacement();
  const double w = ClientWidth, h = ClientHeight, side = std::max(w, h);
  const double left = w > h ? 0 : -0.4 * (h - w), top = w > h ? -0.6 * (w - h) : 0;
  const double k = side / (2 * std::fabs(at.z));
  const double l = 28.0 * i - 350;
  return {(l + at.x) * k + left + side / 2, -(8 + at.y) * k + top + side / 2,
          (l + 27 + at.x) * k + left + side / 2, -(-8 + at.y) * k + top + side / 2};
}

// A navaid picked on the map: the read-out grows to three lines ("IAS ...",
// the navaid, its distance and course).
struct PickedNavaid {
  PickedNavaid() {
    NavaidRecord r;
    r.Kind.Set("VOR");
    r.Ident.Set("LON");
    r.Name.Set("LONDON");
    r.Lat = 51.487;
    r.Lon = -0.467;
    r.Freq = 113.6f;
    Navaids.push_back(r);
    FoundNavaid = static_cast<double>(Navaids.size() - 1);
    // Its distance and course are from the aircraft: one read near it
    // (LinkCountsUp puts it where the poll leaves it).
    AcftReadLat = 51.47;
    AcftReadLon = -0.46;
  }
  ~PickedNavaid() {
    FoundNavaid = 0;
    Navaids.pop_back();
    AcftLat = AcftLon = AcftReadLat = AcftReadLon = 0;
  }
};

// The link counts as up, the aircraft where it was last read: the poll
// leaves it there.
void LinkCountsUp() {
  FsConnected = true;
  AcftLat = AcftReadLat;
  AcftLon = AcftReadLon;
}

// The read-out's lines as the last frame drew them (each line of the
// trace that is one of InfoLine1..3, upper-cased, leading blanks off).
std::vector<const TextTraceEntry*> ReadOutLines() {
  std::vector<std::string> lines;
  for (const std::string* l : {&InfoLine1, &InfoLine2, &InfoLine3}) {
    std::string t = l->substr(std::min(l->size(), l->find_first_not_of(' ')));
    for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!t.empty()) lines.push_back(t);
  }
  std::vector<const TextTraceEntry*> out;
  for (const TextTraceEntry& e : TextTraceLog)
    if (!std::isnan(e.winEm) && std::find(lines.begin(), lines.end(), e.text) != lines.end())
      out.push_back(&e);
  return out;
}

// No page, page button or list draws over the command bar or any line of
// its read-out: the window's rows from its bottom edge to the top of the
// read-out's highest line come out as they do with the pages hidden,
// whatever page is shown, at every window size, portrait included, with
// one line ("IAS ... HDG ... ALT") or three (a navaid picked). The INST
// cell, lit while they show (and MENU, which full screen leaves out), is
// left out. The VIEW page's 3-D view has a runway near the aircraft to show, so
// that it draws (its ground fills the page area).
TEST(PageLayout, NoPageCoversTheCommandBarOrItsReadOut) {
  vt_test::PageStation station(VT_BIN_DIR, VT_SOURCE_DIR "/data");
  ASSERT_TRUE(station.started());
  struct Row {
    WindowSize size;
    bool picked;  // a navaid picked: three read-out lines
  } rows[] = {
      {{"800 x 600 (4:3), one line", 800, 600, false}, false},
      {{"800 x 600 (4:3), navaid picked", 800, 600, false}, true},
      {{"first-run 1024 x 768, navaid picked", 1024, 768, false}, true},
      {{"1920 x 1080 (16:9), one line", 1920, 1080, false}, false},
      {{"1920 x 1080 (16:9), navaid picked", 1920, 1080, false}, true},
      {{"portrait 800 x 1000, navaid picked", 800, 1000, false}, true},
      {{"full screen 800 x 600, navaid picked", 800, 600, true}, true},
      {{"full screen 1920 x 1080, navaid picked", 1920, 1080, true}, true},
  };
  TextTraceOn = true;
  for (const Row& r : rows) {
    const WindowSize& s = r.size;
    SCOPED_TRACE(s.name);
    std::optional<PickedNavaid> picked;
    if (r.picked) picked.emplace();
    // Full screen always shows the pages: the bar and its read-out without
    // them are those of the window of that size (the bar in one place,
    // without the INST and MENU cells, which are left out below).
    // The link counts as up for it: the link word ("NOT CONNECTED"), drawn
    // only while the pages are hidden, makes the bar wider.
    station.Resize(s.width, s.height, false);
    LinkCountsUp();
    station.PaintWithoutPages();
    const std::vector<const TextTraceEntry*> lines = ReadOutLines();
    ASSERT_EQ(lines.size(), r.picked ? 3u : 1u) << "the read-out's lines";
    double top = 0;
    for (const TextTraceEntry* e : lines) top = std::max(top, WindowBox(*e).y2);
    // Window rows counted from the top, as Pixels gives them.
    const int barTop = s.height - static_cast<int>(std::ceil(top + 2));
    // Left out: the INST cell, lit while the pages show.
    const Box inst = BarCellPixels(22), menu = BarCellPixels(24);
    FsConnected = false;
    int w = 0, h = 0;
    const std::vector<uint8_t> bare = station.Pixels(w, h);
    ASSERT_EQ(w, s.width);
    ASSERT_EQ(h, s.height);
    if (s.fullScreen) station.Resize(s.width, s.height, true);
    // Whether window pixel (col, row from the top) is left out.
    const auto leftOut = [&](int col, int row) {
      for (int k = 0; k < (s.fullScreen ? 2 : 1); ++k) {
        const Box& b = k == 0 ? inst : menu;
        if (col + 0.5 >= b.x1 - 3 && col + 0.5 <= b.x2 + 3 && row + 0.5 >= b.y1 - 3 &&
            row + 0.5 <= b.y2 + 3)
          return true;
      }
      return false;
    };
    // The read-out is drawn in the frame compared: some of its rows hold ink.
    int ink = 0;
    for (size_t i = static_cast<size_t>(barTop) * w * 3; i < bare.size(); ++i) ink += bare[i] > 128;
    EXPECT_GT(ink, 100);
    for (const std::string& page : vt_test::PageStation::Pages()) {
      // The 3-D view turns to its page and asks for a rebuild on its first
      // calls; then the rebuild's runways are there.
      for (int i = 0; i < (page == "VIEW" ? 4 : 0); ++i) station.Paint(page);
      if (page == "VIEW") {
        NearRunways.assign(2, NearRunway{});
        NearRunways[1].Length = 12000;
        NearRunways[1].Width = 150;
        // No full rebuild (which collects the runways afresh) in the frames
        // that show them.
        LastInputTime = plat::SecondsSinceMidnight();
      }
      station.Paint(page);
      const std::vector<uint8_t> shown = station.Pixels(w, h);
      int changed = 0, firstRow = -1;
      for (int row = barTop; row < h; ++row)
        for (int col = 0; col < w; ++col) {
          const size_t i = (static_cast<size_t>(row) * w + col) * 3;
          if (shown[i] == bare[i] && shown[i + 1] == bare[i + 1] && shown[i + 2] == bare[i + 2])
            continue;
          if (leftOut(col, row)) continue;
          ++changed;
          if (firstRow < 0) firstRow = row;
        }
      EXPECT_EQ(changed, 0) << page << ": the bar's rows from " << barTop << ", first at row "
                            << firstRow;
      // The view's ground is looked for in the first row only: after that
      // many frames of this station the view shows none (its eye moves on).
      if (page != "VIEW" || &r != &rows[0]) continue;
      // The ground is brown: red above green above blue.
      int ground = 0;
      for (size_t i = 0; i < static_cast<size_t>(barTop) * w * 3; i += 3)
        ground += shown[i] > 40 && shown[i] > shown[i + 1] + 10 && shown[i + 1] > shown[i + 2];
      EXPECT_GT(ground, 10000) << "the 3-D view draws";
    }
    // The option list over a page: its rows keep off the read-out.
    MessageId = "OPTIONS";
    MessageList[0] = "COMPLETE DATA&LAST120&30 SECONDS&60 SECONDS&";
    MessageActive = true;
    station.Paint("MAIN");
    for (const TextTraceEntry& e : TextTraceLog) {
      if (!e.box.set || std::isnan(e.winEm) || e.text.find_first_not_of(' ') == std::string::npos)
        continue;
      EXPECT_GT(WindowBox(e).y1, top) << "\"" << e.text << "\" of the option list";
    }
    MessageActive = false;
  }
  NearRunways.assign(1, NearRunway{});
  TextTraceOn = false;
}

// Where a pop-up of the map draws, in window pixels (y from the bottom):
// the box around every vertex it sends, read back through OpenGL's feedback
// mode under the overlays' projection. The projection is halved and the
// viewport doubled about the same centre, which leaves window coordinates
// as they are but clips only far outside the window, so that what runs off
// its edge is seen.
Box PopupPixels(void (*proc)()) {
  GLint vp[4];
  glGetIntegerv(GL_VIEWPORT, vp);
  std::vector<GLfloat> buffer(1 << 22);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_2D, buffer.data());
  glRenderMode(GL_FEEDBACK);
  glViewport(vp[0] - vp[2] / 2, vp[1] - vp[3] / 2, 2 * vp[2], 2 * vp[3]);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glScaled(0.5, 0.5, 1);
  glFrustum(-1, 1, -1, 1, 1, 20000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glPushMatrix();
  proc();
  glPopMatrix();
  const GLint n = glRenderMode(GL_RENDER);
  glViewport(vp[0], vp[1], vp[2], vp[3]);
  Box b{1e9, 1e9, -1e9, -1e9};
  if (n < 0) return {-1e9, -1e9, 1e9, 1e9};  // overflow: fails every check
  const auto vertex = [&](GLint& i) {
    b = {std::min<double>(b.x1, buffer[i]), std::min<double>(b.y1, buffer[i + 1]),
         std::max<double>(b.x2, buffer[i]), std::max<double>(b.y2, buffer[i + 1])};
    i += 2;
  };
  for (GLint i = 0; i < n;) {
    const auto token = static_cast<GLint>(buffer[i++]);
    if (token == GL_POINT_TOKEN) {
      vertex(i);
    } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
      vertex(i);
      vertex(i);
    } else if (token == GL_POLYGON_TOKEN) {
      const auto count = static_cast<GLint>(buffer[i++]);
      for (GLint k = 0; k < count; ++k) vertex(i);
    } else if (token == GL_BITMAP_TOKEN || token == GL_DRAW_PIXEL_TOKEN ||
               token == GL_COPY_PIXEL_TOKEN) {
      vertex(i);
    } else if (token == GL_PASS_THROUGH_TOKEN) {
      ++i;
    }
  }
  return b;
}

// The options menu (Esc or MENU) at every window size, portrait and full
// screen included, in both editions: the panel and every entry lie inside
// the window, above the command bar and every line of its read-out (a navaid
// picked: three lines), each entry inside its column, and a click where an
// entry is drawn acts on it. A picture of each is kept in the build folder
// (options_menu-<edition>-<w>x<h>.ppm) for a person to look at.
TEST(PageLayout, TheOptionsMenuIsWholeAndClearOfTheReadOut) {
  struct Row {
    WindowSize size;
    const char* edition;  // "zqInst" or "Veltrane"
  } rows[] = {
      {{"first-run 1024 x 768", 1024, 768, false}, "zqInst"},
      {{"full screen 1024 x 768", 1024, 768, true}, "zqInst"},
      {{"1920 x 1080 (16:9)", 1920, 1080, false}, "zqInst"},
      {{"640 x 480", 640, 480, false}, "zqInst"},
      {{"portrait 800 x 1000", 800, 1000, false}, "zqInst"},
      {{"portrait 600 x 1000", 600, 1000, false}, "zqInst"},
      {{"first-run 1024 x 768", 1024, 768, false}, "Veltrane"},
      {{"640 x 480", 640, 480, false}, "Veltrane"},
      {{"portrait 800 x 1000", 800, 1000, false}, "Veltrane"},
      {{"portrait 600 x 1000", 600, 1000, false}, "Veltrane"},
  };
  std::optional<vt_test::PageStation> station;
  std::string edition;
  for (const Row& r : rows) {
    const WindowSize& s = r.size;
    SCOPED_TRACE(std::string(r.edition) + ", " + s.name);
    if (edition != r.edition) {
      station.reset();
      station.emplace(VT_BIN_DIR, VT_SOURCE_DIR "/data", r.edition);
      edition = r.edition;
      TextTraceOn = true;  // the start resets it
    }
    ASSERT_TRUE(station->started());
    PickedNavaid picked;
    LinkCountsUp();
    station->Resize(s.width, s.height, s.fullScreen);
    station->PaintWithoutPages();
    const std::vector<const TextTraceEntry*> lines = ReadOutLines();
    ASSERT_EQ(lines.size(), 3u) << "the read-out's lines";
    double readOutTop = 0;
    for (const TextTraceEntry* e : lines) readOutTop = std::max(readOutTop, WindowBox(*e).y2);

    station->Key(SDLK_ESCAPE);
    ASSERT_TRUE(MenuOpen) << "Esc opens the menu";
    station->PaintWithoutPages();
    // Every entry inside its column, every text of the frame inside the
    // window and clear of the others.
    std::vector<std::string> faults = LayoutFaults(s.width, s.height, false);
    std::ostringstream all;
    for (const auto& f : faults) all << "\n  " << f;
    EXPECT_TRUE(faults.empty()) << all.str();
    const TextTraceEntry* smooth = nullptr;
    for (const TextTraceEntry& e : TextTraceLog)
      if (e.text == "SMOOTH ZOOM" && e.box.set) smooth = &e;
    ASSERT_NE(smooth, nullptr);
    const double entryX = smooth->x + smooth->width / 2, entryY = smooth->y + 3;
    int w = 0, h = 0;
    const std::vector<uint8_t> rgb = station->Pixels(w, h);
    vt_test::WritePpm(std::string(VT_BIN_DIR) + "/../options_menu-" + r.edition + "-" +
                          std::to_string(s.width) + "x" + std::to_string(s.height) +
                          (s.fullScreen ? "-full" : "") + ".ppm",
                      rgb, w, h);

    const Box panel = PopupPixels(MenuProc);
    EXPECT_TRUE(Within(panel, 0, 0, s.width, s.height, kGivePixels))
        << "the menu at " << panel.x1 << ".." << panel.x2 << " x " << panel.y1 << ".." << panel.y2;
    EXPECT_GT(panel.y1, readOutTop) << "the menu reaches down over the read-out";

    // A click where SMOOTH ZOOM is drawn (the menu's units as the frame
    // placed them) turns it on.
    const PagePlacement at = FittedMenuPlacement({-200, -200, 200, 200});
    const double side = std::max(s.width, s.height), k = side / (2 * std::fabs(at.z));
    const double left = s.width > s.height ? 0 : -0.4 * (s.height - s.width);
    const double top = s.width > s.height ? -0.6 * (s.width - s.height) : 0;
    const bool before = SmoothZoom;
    station->Click(static_cast<int>(std::lround((entryX + at.x) * k + left + side / 2)),
                   static_cast<int>(std::lround(-(entryY + at.y) * k + top + side / 2)));
    EXPECT_NE(SmoothZoom, before) << "the click on SMOOTH ZOOM";
    station->Key(SDLK_ESCAPE);
    EXPECT_FALSE(MenuOpen) << "Esc closes the menu";
    SmoothZoom = false;
  }
  TextTraceOn = false;
}

// The command bar is whole in every window, a portrait one included, in
// the map edition (its MENU, PLOT, MIN and EXIT at the right end): each
// button lies inside the window where it is drawn, its caption's ink is
// there, and a click through the window's events does what it says.
TEST(PageLayout, TheMapEditionsBarIsWholeAtEverySize) {
  vt_test::PageStation station(VT_BIN_DIR, VT_SOURCE_DIR "/data", "Veltrane");
  ASSERT_TRUE(station.started());
  ASSERT_FALSE(InstructorStation);
  const WindowSize sizes[] = {
      {"800 x 600 (4:3)", 800, 600, false},
      {"first-run 1024 x 768", 1024, 768, false},
      {"1920 x 1080 (16:9)", 1920, 1080, false},
      {"portrait 800 x 1000", 800, 1000, false},
      {"portrait 600 x 1000", 600, 1000, false},
  };
  for (const WindowSize& s : sizes) {
    SCOPED_TRACE(s.name);
    station.Resize(s.width, s.height, s.fullScreen);
    station.PaintWithoutPages();
    int w = 0, h = 0;
    const std::vector<uint8_t> rgb = station.Pixels(w, h);
    const auto cellCentre = [&](int i) {
      const Box b = BarCellPixels(i);
      return std::pair<int, int>{static_cast<int>(std::lround((b.x1 + b.x2) / 2)),
                                 static_cast<int>(std::lround((b.y1 + b.y2) / 2))};
    };
    for (int i = 1; i <= 24; ++i) {
      const Box b = BarCellPixels(i);
      EXPECT_TRUE(b.x1 >= 0 && b.x2 <= w && b.y1 >= 0 && b.y2 <= h)
          << "cell " << i << " at " << b.x1 << ".." << b.x2 << " x " << b.y1 << ".." << b.y2;
    }
    for (int i : {21, 22, 23, 24}) {  // MENU, PLOT, MIN, EXIT
      const auto [x, y] = cellCentre(i);
      int ink = 0;
      for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -6; dx <= 6; ++dx) {
          const int col = x + dx, row = y + dy;
          if (col < 0 || col >= w || row < 0 || row >= h) continue;
          const uint8_t* p = &rgb[(static_cast<size_t>(row) * w + col) * 3];
          ink += std::min({p[0], p[1], p[2]}) > 150;
        }
      EXPECT_GT(ink, 3) << "the caption of cell " << i;
    }
    const auto [ex, ey] = cellCentre(24);
    station.Click(ex, ey);
    EXPECT_TRUE(MessageActive && MessageId == "SHUTDOWN SIM") << "EXIT asks what to shut down";
    MessageActive = false;
    const auto [mx, my] = cellCentre(23);
    station.Click(mx, my);
    EXPECT_EQ(MainWindow()->State(), plat::WindowState::Minimised) << "MIN";
  }
}

// At the smallest window users have (800 x 600) every caption of every page
// stays legible: an em of at least kLegibleEm pixels (capitals about 6
// pixels high). The grid shrinks a caption that does not fit its cell, so
// this is where a too long caption in too small a cell shows.
TEST(PageLayout, EveryCaptionStaysLegibleAt800x600) {
  constexpr double kLegibleEm = 8;
  vt_test::PageStation station(VT_BIN_DIR, VT_SOURCE_DIR "/data");
  ASSERT_TRUE(station.started());
  station.Resize(800, 600, false);
  TextTraceOn = true;
  for (const std::string& page : vt_test::PageStation::Pages()) {
    station.Paint(page);
    std::ostringstream small;
    for (const TextTraceEntry& e : TextTraceLog) {
      if (!e.box.set || std::isnan(e.winEm) || e.text.find_first_not_of(' ') == std::string::npos)
        continue;
      if (e.winEm < kLegibleEm) small << "\n  \"" << e.text << "\" " << e.winEm << " px";
    }
    EXPECT_TRUE(small.str().empty()) << page << ":" << small.str();
  }
  TextTraceOn = false;
}

// Buttons that stand side by side in one row, or one under another as a
// page's value buttons, are drawn one height, at every size: the tiles of
// the named labels (each button's tile is the box its label was drawn for).
TEST(PageLayout, ButtonsOfOneRowOrStackAreOneHeight) {
  vt_test::PageStation station(VT_BIN_DIR, VT_SOURCE_DIR "/data");
  ASSERT_TRUE(station.started());
  struct Row {
    const char* name;
    const char* page;
    std::vector<std::string> labels;  // one line of each button's label
  } rows[] = {
      {"POSITION: the 2500 FT pair", "POSITION", {"(L)", "(R)"}},
      {"POSITION: the final approach row", "POSITION", {"15 NM", "10 NM", "7 NM", "4 NM", "2 NM"}},
      {"CONFLICT: speed, V/S and start values", "CONFLICT", {"-", "0 FPM"}},
      {"MAP: the layer row", "MAP", {"AIRPORTS", "RUNWAYS", "TRAFFIC", "FIND"}},
      {"OBJECTS: the file names", "OBJECTS", {"airfield.txt", "hangar.obj"}},
  };
  TextTraceOn = true;
  for (const WindowSize& s : {WindowSize{"800 x 600", 800, 600, false},
                              WindowSize{"first-run 1024 x 768", 1024, 768, false},
                              WindowSize{"1920 x 1080", 1920, 1080, false}}) {
    station.Resize(s.width, s.height, s.fullScreen);
    for (const Row& r : rows) {
      SCOPED_TRACE(std::string(s.name) + ", " + r.name);
      station.Paint(r.page);
      std::vector<double> heights;
      for (const TextTraceEntry& e : TextTraceLog)
        if (e.box.set && !std::isnan(e.winEm) &&  // not the command bar
            std::find(r.labels.begin(), r.labels.end(), e.text) != r.labels.end())
          heights.push_back(e.box.y2 - e.box.y1);
      ASSERT_GE(heights.size(), r.labels.size());
      for (double h : heights) EXPECT_DOUBLE_EQ(h, heights.front());
    }
  }
  TextTraceOn = false;
}

}  // namespace
