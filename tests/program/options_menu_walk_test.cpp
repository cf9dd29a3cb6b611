// Every item of the options menu as a user meets it, in both editions:
// opened with Esc (Shift+Esc while the menu is disabled), the item pressed
// by its text, the menu closed again. Each on/off item is pressed once
// each way: what the user sees or gets (the drawn texts, the lines of the
// frame, the window's pixels, the writes the stand-in logged, the page
// shown) must change at the press and come back at the next. A third press
// leaves it changed, and the run is ended as the exit ends it (the
// settings file and record saved): a new run in the same folder must show
// what the first left for every item the settings keep. The items that
// open something (a submenu, a value entry) must show it at their press.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/core/settings_file.h"
#include "app/core/settings_record.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/menu_state.h"
#include "app/ui/command_bar.h"
#include "app/instructor/page_registry.h"
#include "app/navdata/page_grid_state.h"
#include "app/program/main_window.h"
#include "platform/files.h"
#include "tests/support/effect_table.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::EndHandler;
using vt_test::TracedFrame;
using vt_test::UserWalk;

// ---- what the user sees -------------------------------------------------------

const TextTraceEntry* Drawn(const std::vector<TextTraceEntry>& texts, const std::string& text) {
  for (const TextTraceEntry& t : texts)
    if (t.text == text) return &t;
  return nullptr;
}

std::string Shows(UserWalk& w, const std::string& text, const char* yes, const char* no) {
  return Drawn(TracedFrame(w), text) ? yes : no;
}

// Line and polygon vertices of the next frame in a colour (each channel
// within 0.02).
int VerticesIn(UserWalk& w, float r, float g, float b) {
  int n = 0;
  for (const vt_test::DrawnVertex& v : w.FrameVertices())
    if (std::fabs(v.r - r) < 0.02f && std::fabs(v.g - g) < 0.02f && std::fabs(v.b - b) < 0.02f) ++n;
  return n;
}

// The colour most of the window shows after the next frame (a grid of
// 32 x 32 points 12 pixels apart, inside the first size of the offscreen
// surface): the background.
std::string Background(UserWalk& w) {
  w.Ticks(1);
  if (MainWindow()) MainWindow()->MakeCurrent();
  std::map<std::string, int> seen;
  for (int i = 0; i < 32; ++i)
    for (int j = 0; j < 32; ++j) {
      unsigned char p[3] = {};
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glReadBuffer(GL_BACK);
      glReadPixels(10 + 12 * i, 10 + 12 * j, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, p);
      char s[32];
      std::snprintf(s, sizeof s, "background %d,%d,%d", p[0], p[1], p[2]);
      ++seen[s];
    }
  return std::max_element(seen.begin(), seen.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

// ---- what the user does ---------------------------------------------------------

// The row of the main list whose text (markers aside) reads item; 0 when
// none.
// "FONT SMOOTHING" stands for the smoothing row, whose text names the
// smoothing of the moment.
int MenuRowOf(const std::string& item) {
  for (int i = 1; i <= kMenuSlots; ++i) {
    std::string t = UserWalk::Label(MenuItems[i]);
    for (char& c : t) c = plat::UpperCp1252(c);
    if (t == item) return i;
    if (item == "FONT SMOOTHING" && t.ends_with(" SMOOTHING")) return i;
  }
  return 0;
}

void OpenMenu(UserWalk& w) {
  if (MenuOpen) return;
  w.Key(SDLK_ESCAPE, DisableMenu ? KMOD_LSHIFT : 0);
  w.Ticks(1);
}

void CloseMenu(UserWalk& w) {
  if (!MenuOpen) return;
  w.Key(SDLK_ESCAPE, DisableMenu ? KMOD_LSHIFT : 0);
  w.Ticks(1);
}

// The item pressed in the menu opened for it; the menu closed after,
// unless the item closed it or opened something of its own.
::testing::AssertionResult PressItem(UserWalk& w, const std::string& item, bool close = true) {
  OpenMenu(w);
  if (!MenuOpen) return ::testing::AssertionFailure() << "the options menu did not open";
  const int row = MenuRowOf(item);
  if (row == 0) return ::testing::AssertionFailure() << "no item \"" << item << "\"";
  if (auto r = w.PressMenuRow(row); !r) return r;
  if (close && MenuName.empty()) CloseMenu(w);
  w.Ticks(1);
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult ToMain(UserWalk& w) {
  if (IsMainPage(CurrentPage)) return ::testing::AssertionSuccess();
  if (auto r = w.PressPageItem("MAIN"); !r) return r;
  w.Ticks(2);
  return ::testing::AssertionSuccess();
}

// ---- the looks of the items --------------------------------------------------

using LookFn = std::function<std::string(UserWalk&)>;

std::string BarLook(UserWalk& w) {
  return Shows(w, "ZOOM+", "the bar shown", "no bar");
}

// The bar, with the pointer in the middle of the window for 3 s: whether
// it stays or slides down out of the way (its captions are drawn into a
// display list, so their place is read from the slide the bar is drawn
// with).
std::string BarPlace(UserWalk& w) {
  w.MoveTo({ClientWidth / 2, ClientHeight / 2});
  w.Ticks(30);
  if (!Drawn(TracedFrame(w), "ZOOM+")) return "no bar";
  return CommandSlide > 100 ? "the bar slid away" : "the bar stays";
}

std::string TitleLook(UserWalk&) {
  return MainWindow() && MainWindow()->Borders() ? "a title bar" : "no title bar";
}

// The menu's own row 7 names the smoothing as it shows: lines or polygons
// (the main cycle puts no smoothing back to lines at once).
std::string SmoothingLook(UserWalk& w) {
  OpenMenu(w);
  const auto texts = TracedFrame(w);
  CloseMenu(w);
  for (const char* s : {"NO FONT SMOOTHING", "LINE SMOOTHING", "POLYGON SMOOTHING"})
    if (Drawn(texts, s)) return s;
  return "no smoothing row";
}

// Where the instructor pages are drawn: the window pixel of the main
// page's heading.
std::string PagePlace(UserWalk& w) {
  const auto texts = TracedFrame(w);
  for (const TextTraceEntry& t : texts)
    if (t.text.find("INSTRUCTOR") != std::string::npos)
      return "pages at " + std::to_string(std::lround(t.winX)) + "," + std::to_string(std::lround(t.winY));
  return "no pages";
}

std::string TargetLook(UserWalk& w) {
  for (const TextTraceEntry& t : TracedFrame(w))
    if (t.proc == "glTrafficSymbol" && t.text == "  FS ") return "own aircraft as a target";
  return "no own target";
}

// The traffic the stand-in publishes, 3 NM north: its symbol drawn there
// (lines of the frame within 15 pixels), and its call sign, read from the
// traffic's display list as the next change of the traffic table makes it
// again.
std::string TrafficLook(UserWalk& w) {
  w.sim().SeedValue<uint16_t>(0x5520, static_cast<uint16_t>(TcasChanges + 1));
  TextTraceLog.clear();
  TextTraceOn = true;
  w.Ticks(25);
  TextTraceOn = false;
  bool callSign = false;
  for (const TextTraceEntry& t : TextTraceLog)
    callSign = callSign || (t.proc == "glTrafficSymbol" && t.text.find("SIERRA6") != std::string::npos);
  TextTraceLog.clear();
  const vt_test::ClientPoint at = UserWalk::MapPixel(47.05, 8.0);
  int near = 0;
  for (const vt_test::DrawnVertex& v : w.FrameVertices())
    if (std::fabs(v.x - at.x) < 15 && std::fabs(v.y - at.y) < 15) ++near;
  if (near == 0) return "no traffic";
  return callSign ? "traffic with its call sign" : "traffic, no call sign";
}

std::string RingsLook(UserWalk& w) {
  return VerticesIn(w, 1, 0, 0) > 24 ? "rings" : "no rings";
}

// The amber crosshair at the pointer over the main page.
std::string CrosshairLook(UserWalk& w) {
  w.MoveTo({ClientWidth / 2 + 7, ClientHeight / 2 + 5});
  return VerticesIn(w, 1, 0.6f, 0) > 0 ? "crosshair" : "no crosshair";
}

// The page's back (LOGGER): dark blue or black.
std::string PageBackLook(UserWalk& w) {
  if (!w.PressPageItem("LOGGER")) return "no LOGGER";
  w.Ticks(2);
  const std::string look = VerticesIn(w, 0, 0, 0.08f) > 0 ? "dark blue page" : "black page";
  ToMain(w);
  return look;
}

// A zoom step (the map's Num+) or a move (an arrow): drawn at once, or
// eased over the frames that follow. The VOR's pixel one frame after the
// key against where it settles.
std::string Eased(UserWalk& w, SDL_Keycode key, SDL_Keycode back) {
  constexpr double kLat = 47.0, kLon = 7.96;  // the walk's VOR MID
  w.Ticks(40);
  vt_test::PushKey(w.Window(), true, key);
  plat::PumpEventsOnce();
  vt_test::PushKey(w.Window(), false, key);
  plat::PumpEventsOnce();
  w.Ticks(2);
  const vt_test::ClientPoint early = UserWalk::MapPixel(kLat, kLon);
  w.Ticks(60);
  const vt_test::ClientPoint settled = UserWalk::MapPixel(kLat, kLon);
  w.Key(back);
  w.Ticks(60);
  const bool eased = std::abs(early.x - settled.x) + std::abs(early.y - settled.y) > 3;
  return eased ? "eased" : "at once";
}

std::string ZoomLook(UserWalk& w) {
  return "zoom " + Eased(w, SDLK_KP_PLUS, SDLK_KP_MINUS);
}
std::string MoveLook(UserWalk& w) {
  return "move " + Eased(w, SDLK_UP, SDLK_SPACE);
}

// A press on the VOR MID picks it: NAV1 tuned, or nothing written.
std::string TuneLook(UserWalk& w) {
  w.sim().ClearLog();
  const vt_test::ClientPoint vor = UserWalk::MapPixel(47.0, 7.96);
  w.Click({vor.x, ClientHeight - vor.y});
  w.Ticks(3);
  const bool tuned = !w.RadioWrites().empty();
  w.Key(SDLK_SPACE);
  return tuned ? "the radio tuned" : "no radio write";
}

// A reposition from the POSITION page (10 NM), airborne: the question a
// confirmed move asks, or the move made.
std::string RepositionLook(UserWalk& w) {
  w.sim().ClearLog();
  if (!w.PressPageItem("POSITION") || !w.PressPageItem("10 NM")) return "no POSITION page";
  w.Ticks(5);
  std::string look;
  if (MessageActive) {
    look = "asked: " + MessageId;
    w.Key(SDLK_ESCAPE);
  } else {
    look = "moved";
  }
  w.Ticks(2);
  ToMain(w);
  return look;
}

// A reposition from the POSITION page (10 NM), airborne, confirmed when
// asked, by a simulator that takes a position only through the station's
// steps (its version word at 0x3308 above 1999; put back after), followed
// to its end: the line it ends with ("POSITION SET (FREEZE ON)" or "...
// (FLIGHT FREEZE ON)"), read from the texts drawn meanwhile (the line
// shows for a second).
std::string FreezeLook(UserWalk& w) {
  const uint16_t version = w.sim().ReadValue<uint16_t>(0x3308);
  w.sim().SeedValue<uint16_t>(0x3308, 2024);
  w.Ticks(3);
  std::string look = "no end line";
  if (w.PressPageItem("POSITION") && w.PressPageItem("10 NM")) {
    w.Ticks(2);
    if (MessageActive && MessageId == "CONFIRM REPOSITION") w.ChooseOption("YES");
    TextTraceLog.clear();
    TextTraceOn = true;
    for (int i = 0; i < 200 && look == "no end line"; ++i) {
      w.Ticks(1);
      for (const TextTraceEntry& t : TextTraceLog)
        if (t.text.starts_with("POSITION SET")) look = t.text;
      TextTraceLog.clear();
    }
    TextTraceOn = false;
  }
  w.sim().SeedValue<uint16_t>(0x3308, version);
  w.Ticks(3);
  ToMain(w);
  return look;
}

// The page's buttons as tiles with a shaded face and bevels, or flat.
std::string ButtonLook(UserWalk& w) {
  return VerticesIn(w, 0.1f, 0.1f, 0.2f) > 0 ? "bevelled buttons" : "flat buttons";
}

// The map brought back to the aircraft (F10), as a look before panned
// it.
void BackToAircraft(UserWalk& w) {
  w.Key(SDLK_F10);
  w.Ticks(2);
}

// The own aircraft on the map, drawn in light grey: the cross (its six
// line ends and the heading line's) or the airplane drawing (a few dozen
// points), told by the places of the light grey vertices within 80 pixels
// of the aircraft's place. Drawn as a target (its label hidden while TCAS
// is off), the aircraft shows neither: the target is switched off for the
// look and on again.
std::string SymbolLook(UserWalk& w) {
  BackToAircraft(w);
  const bool target = Settings.AircraftTarget != 0;
  if (target) PressItem(w, "SHOW AIRCRAFT AS TARGET");
  const vt_test::ClientPoint at = UserWalk::MapPixel(47.0, 8.0);
  std::set<std::pair<long, long>> places;
  for (const vt_test::DrawnVertex& v : w.FrameVertices())
    if (std::fabs(v.x - at.x) < 80 && std::fabs(v.y - at.y) < 80 && std::fabs(v.r - 0.9f) < 0.02f &&
        std::fabs(v.g - 0.9f) < 0.02f && std::fabs(v.b - 0.9f) < 0.02f)
      places.insert({std::lround(v.x), std::lround(v.y)});
  if (target) PressItem(w, "SHOW AIRCRAFT AS TARGET");
  return places.size() > 10 ? "the airplane drawing" : !places.empty() ? "the cross" : "no aircraft";
}

// The green ring round the aircraft where the selected altitude (0 here)
// is reached at the present climb, 3000 ft at 1000 ft/min (put back first:
// the stand-in climbs on, and the ring grows out of the window): its
// vertices above the aircraft, where nothing else is green.
std::string CaptureLook(UserWalk& w) {
  BackToAircraft(w);
  auto a = w.sim().server().AircraftState();
  a.altFt = 3000;
  a.vsFpm = 1000;
  w.sim().server().SetAircraftState(a);
  w.Ticks(5);
  const vt_test::ClientPoint at = UserWalk::MapPixel(47.0, 8.0);
  int above = 0;
  for (const vt_test::DrawnVertex& v : w.FrameVertices())
    if (v.y > at.y + 20 && std::fabs(v.r) < 0.02f && std::fabs(v.g - 1) < 0.02f && std::fabs(v.b) < 0.02f)
      ++above;
  return above > 24 ? "the capture ring" : "no capture ring";
}

// SAVE POSITION's name asked in a box or on a page of its own.
std::string EntryLook(UserWalk& w) {
  if (!w.PressPageItem("POSITION") || !w.PressPageItem("SAVE/POSITION")) return "no POSITION page";
  w.Ticks(3);
  const std::string look = CurrentPage == "SCRATCHPAD" ? "the SCRATCHPAD page" : "a value box";
  w.Key(SDLK_ESCAPE);
  w.Ticks(2);
  ToMain(w);
  return look;
}

// The main page's EXIT: the exit's question, or refused.
std::string ExitLook(UserWalk& w) {
  if (!w.PressPageItem("EXIT")) return "no EXIT";
  w.Ticks(2);
  const auto texts = TracedFrame(w);
  const bool asked = Drawn(texts, "NO - RETURN TO PROGRAM") != nullptr;
  if (asked) w.ChooseOption("NO - RETURN TO PROGRAM");
  w.Ticks(2);
  return asked ? "the exit asks" : "exit refused";
}

// Esc: the options menu opens, or not.
std::string MenuKeyLook(UserWalk& w) {
  w.Key(SDLK_ESCAPE);
  w.Ticks(1);
  const bool open = MenuOpen;
  if (open) w.Key(SDLK_ESCAPE);
  w.Ticks(1);
  return open ? "Esc opens the menu" : "Esc opens nothing";
}

LookFn MainButton(const char* label) {
  return [label](UserWalk& w) {
    w.Ticks(1);
    return UserWalk::SlotOf(label) >= 0 ? std::string(label) + " offered" : std::string("no ") + label;
  };
}

// The CONTROL overview's first cell: its label, or what it switches.
std::string ControlLook(UserWalk& w) {
  if (!w.PressPageItem("CONTROL")) return "no CONTROL";
  w.Ticks(2);
  std::string look = "no WHEEL cell";
  for (const std::string& cell : PageSlot)
    if (cell.starts_with("WHEEL/")) look = "the cell reads " + UserWalk::Label(cell);
  ToMain(w);
  return look;
}

// ---- the table -------------------------------------------------------------------

struct ItemRow {
  const char* item;
  LookFn look;
  // The setting is kept by the settings file or record (a restart shows
  // what the first run left).
  bool kept = true;
};

// A traffic target 3 NM north of the aircraft (47 N, 8 E), call sign
// SIERRA6, in the stand-in's traffic table.
void PublishTraffic(vt_test::StandinFixture& sim) {
  std::vector<uint8_t> slot(40, 0);
  const uint32_t id = 7;
  const float lat = 47.05f, lon = 8.0f, alt = 3500;
  std::memcpy(&slot[0], &id, 4);
  std::memcpy(&slot[4], &lat, 4);
  std::memcpy(&slot[8], &lon, 4);
  std::memcpy(&slot[12], &alt, 4);
  const uint16_t speed = 120;
  std::memcpy(&slot[18], &speed, 2);
  std::memcpy(&slot[22], "SIERRA6", 7);
  sim.Seed(0xF080, slot);
  sim.SeedValue<uint16_t>(0xF004, 1);
  sim.SeedValue<uint16_t>(0x5520, 1);
}

UserWalk::Options Flight(const char* exe) {
  UserWalk::Options o;
  o.exe = exe;
  o.navaids = vt_test::EffectWorld();
  o.prepareSimulator = [](vt_test::StandinFixture& sim) {
    auto a = sim.server().AircraftState();
    a.onGround = false;
    a.altFt = 3000;
    a.iasKt = 150;
    a.vsFpm = 1000;
    sim.server().SetAircraftState(a);
    PublishTraffic(sim);
  };
  return o;
}

// The items both editions offer, then the instructor's own.
std::vector<ItemRow> Rows(bool instructor) {
  std::vector<ItemRow> rows = {
      {"SHOW COMMAND BAR", BarLook},
      {"AUTOHIDE COMMAND BAR", BarPlace},
      {"DISABLE TCAS", TrafficLook},
      {"DISABLE TCAS CALLSIGNS", TrafficLook},
      {"DISABLE TITLEBAR", TitleLook},
      {"FONT SMOOTHING", SmoothingLook},
      {"SHOW AIRCRAFT AS TARGET", TargetLook},
      {"SHOW AIRPORT CIRCLE", RingsLook},
      {"GREEN BACKGROUND", Background},
      {"WHITE BACKGROUND", Background},
      {"BLUE BACKGROUND", Background},
  };
  if (!instructor) {
    // The map's keys and presses (the instructor's pages take them there),
    // and the own aircraft's symbols (the pages lie over it there).
    const std::vector<ItemRow> map = {
        // Its look is not checked after the restart: with the other
        // settings as the first run leaves them the map still shows the
        // airplane drawing where it is panned away, either way.
        {"SHOW AIRCRAFT SYMBOL", SymbolLook, false},
        {"SHOW ALT CAPTURE POINT", CaptureLook},
        {"SMOOTH LAT/LON", MoveLook, false},
        {"SMOOTH ZOOM", ZoomLook, false},
        {"SET FS FREQ (CLICK)", TuneLook},
    };
    rows.insert(rows.end(), map.begin(), map.end());
    return rows;
  }
  const std::vector<ItemRow> own = {
      {"DISABLE CROSSHAIR", CrosshairLook},
      {"FORCE BLACK BACKGROUND", PageBackLook},
      {"SCRATCHPAD FULL", EntryLook},
      {"CONFIRM REPOSITION", RepositionLook},
      {"DISABLE EXIT", ExitLook},
      {"SHOW OFFSETS", ControlLook},
      {"DISABLE SIMRATE", MainButton("SIMULATION/RATE")},
      {"DISABLE VIEW", MainButton("VIEW")},
      {"DISABLE MENU", MenuKeyLook},
      {"3D BUTTONS", ButtonLook},
      {"REPOSITION SETS FLIGHT FREEZE", FreezeLook},
      // The instructor edition starts full-screen whatever its file holds;
      // last, as windowed its pages wait for INST.
      {"FULL SCREEN MAP", PagePlace, false},
  };
  rows.insert(rows.end(), own.begin(), own.end());
  return rows;
}

struct Seen {
  std::string item, before, after, back, kept;
};

// The rows of one edition pressed in one run; what each left, for the
// restart.
std::vector<Seen> PressEach(UserWalk& walk, const std::vector<ItemRow>& rows) {
  std::vector<Seen> seen;
  for (const ItemRow& r : rows) {
    SCOPED_TRACE(r.item);
    Seen s;
    s.item = r.item;
    s.before = r.look(walk);
    EXPECT_TRUE(PressItem(walk, r.item));
    s.after = r.look(walk);
    EXPECT_NE(s.after, s.before) << "no change at the press";
    EXPECT_TRUE(PressItem(walk, r.item));
    s.back = r.look(walk);
    EXPECT_EQ(s.back, s.before) << "not back after the next press";
    seen.push_back(s);
  }
  return seen;
}

TEST(OptionsMenuWalk, EveryItemActsAtItsPressBothWaysAndWhatIsKeptSurvivesARestart) {
  for (const char* exe : {"Veltrane", "zqInst"}) {
    SCOPED_TRACE(exe);
    const bool instructor = std::string(exe) == "zqInst";
    const std::vector<ItemRow> rows = Rows(instructor);
    std::string ini, record;
    std::vector<Seen> seen;
    {
      EndHandler ending;
      UserWalk walk(Flight(exe));
      walk.Resize(1024, 768);
      walk.Ticks(50);
      seen = PressEach(walk, rows);
      // Once more each, to leave the changed setting for the restart
      // (each look put back what it used).
      for (size_t i = 0; i < rows.size(); ++i) {
        if (!rows[i].kept) continue;
        SCOPED_TRACE(rows[i].item);
        EXPECT_TRUE(PressItem(walk, rows[i].item));
      }
      for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].kept) seen[i].kept = rows[i].look(walk);
      // The run ended as the exit ends it: the settings file and record.
      IniExitFacts facts;
      facts.logoDone = LogoDone;
      ASSERT_TRUE(SaveIni(facts));
      ASSERT_TRUE(WriteSettingsRecord());
      ini = walk.folder().read(std::string(exe) + ".ini");
      record = walk.folder().read(std::string(exe) + ".Set");
    }
    EndHandler ending;
    UserWalk::Options o = Flight(exe);
    o.prepareFolder = [&](vt_test::TempFolder& d) {
      d.write(std::string(exe) + ".ini", ini);
      d.write(std::string(exe) + ".Set", record);
    };
    UserWalk again(o);
    again.Resize(1024, 768);
    again.Ticks(50);
    for (size_t i = 0; i < rows.size(); ++i) {
      if (!rows[i].kept) continue;
      SCOPED_TRACE(rows[i].item);
      EXPECT_EQ(rows[i].look(again), seen[i].kept) << "after the restart";
    }
    for (const Seen& s : seen)
      std::printf("%-8s %-30s %-28s -> %-28s -> %-28s kept: %s\n", exe, s.item.c_str(), s.before.c_str(),
                  s.after.c_str(), s.back.c_str(), s.kept.c_str());
  }
}

// An item that shows or hides the command bar, pressed twice at one pixel
// with the menu left open: the bar's change moves the room the menu is
// fitted into, and the panel must stay where it is, so that the second
// press lands on the same item and puts the bar back.
TEST(OptionsMenuWalk, AnItemPressedTwiceAtOnePlaceActsBothWays) {
  struct Case {
    const char* exe;
    const char* item;
    LookFn look;
  } cases[] = {
      {"zqInst", "SHOW COMMAND BAR", BarLook},
      {"Veltrane", "SHOW COMMAND BAR", BarLook},
  };
  // The panel's top and bottom edges, pixels from the window's top.
  const auto panelRows = [] {
    const PagePlacement at = MenuPanelPlacement();
    return std::to_string(UserWalk::ClientOf(at.z, at.x, at.y, 0, 200).y) + ".." +
           std::to_string(UserWalk::ClientOf(at.z, at.x, at.y, 0, -200).y);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.exe) + ": " + c.item);
    EndHandler ending;
    UserWalk walk(Flight(c.exe));
    walk.Resize(1024, 768);
    walk.Ticks(50);
    const std::string before = c.look(walk);
    OpenMenu(walk);
    ASSERT_TRUE(MenuOpen);
    const auto pixel = UserWalk::MenuRowAt(MenuRowOf(c.item));
    ASSERT_TRUE(pixel.has_value());
    const std::string panelBefore = panelRows();

    walk.Click(*pixel);
    ASSERT_TRUE(MenuOpen) << "the press closed the menu";
    const std::string after = c.look(walk);
    EXPECT_NE(after, before) << "no change at the first press";
    const std::string panelAfter = panelRows();

    walk.Click(*pixel);
    EXPECT_EQ(c.look(walk), before) << "the second press at the same pixel did not act";
    CloseMenu(walk);
    std::printf("%-8s %s at %d,%d: %s, panel y %s -> %s, then %s\n", c.exe, c.item, pixel->x,
                pixel->y, before.c_str(), panelBefore.c_str(), panelAfter.c_str(), after.c_str());
  }
}

// The items that open something show it at their press.
TEST(OptionsMenuWalk, TheItemsThatOpenSomethingShowItAtTheirPress) {
  struct Case {
    const char* exe;
    const char* item;
    const char* shown;  // a text drawn after the press
  } cases[] = {
      {"Veltrane", "NAVAID RANGE", "3200 NM"},
      {"Veltrane", "MIN RWY LENGTH", "MINIMUM RUNWAY LENGTH"},
      {"zqInst", "ATC AIRPORT", "ATC AIRPORT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    EndHandler ending;
    UserWalk walk(Flight(c.exe));
    walk.Resize(1024, 768);
    EXPECT_FALSE(Drawn(TracedFrame(walk), c.shown));
    OpenMenu(walk);
    ASSERT_TRUE(walk.PressMenuRow(MenuRowOf(std::string(">") + c.item)));
    walk.Ticks(1);
    bool shown = false;
    for (const TextTraceEntry& t : TracedFrame(walk)) shown = shown || t.text.find(c.shown) == 0;
    EXPECT_TRUE(shown) << "\"" << c.shown << "\" not drawn";
  }
  // EXIT MENU closes the menu.
  EndHandler ending;
  UserWalk walk(Flight("zqInst"));
  OpenMenu(walk);
  EXPECT_TRUE(Drawn(TracedFrame(walk), "EXIT MENU"));
  ASSERT_TRUE(walk.PressMenuRow(MenuRowOf("EXIT MENU")));
  EXPECT_FALSE(Drawn(TracedFrame(walk), "EXIT MENU"));
}

}  // namespace
