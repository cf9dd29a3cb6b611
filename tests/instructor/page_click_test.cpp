// Clicks on page cells through the real main window: SDL events delivered
// by the event loop to the input hook, then to the page's action seam.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/core/main_window.h"
#include "app/instructor/core_hooks.h"
#include "app/core/startup_state.h"
#include "app/gfx/gfx_state.h"
#include "app/instructor/page_actions.h"
#include "app/instructor/page_frame.h"
#include "app/instructor/page_grid.h"
#include "app/instructor/page_grid_state.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/selection/selection_state.h"
#include "app/core/settings_record.h"
#include "app/core/settings_state.h"
#include "app/map/route_state.h"
#include "app/map/map_frame.h"
#include "app/map/map_frame_state.h"
#include "app/map/overlay_state.h"
#include "app/ui/dialog_state.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/timers.h"
#include "platform/window.h"
#include "app/core/main_cycle.h"
#include "app/core/config_files_state.h"
#include "app/instructor/weather/weather_state.h"
#include "tests/support/program_state.h"
#include "tests/support/window_events.h"

namespace {

std::string gCall;

class PageClick : public vt_test::WindowEvents {
 protected:
  void SetUp() override {
    WindowEvents::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(UseOverlayProjection());
    InstallInstructorCoreHooks();  // the pages' step of the mouse-down handler
    LogoDone = true;
    InstructorVisible = true;
    InstructorProgram = true;
    gCall.clear();
    InstructorActions().IMenuOp = [](std::string_view page, int16_t slot) {
      gCall = "op " + std::string(page) + " " + std::to_string(slot);
    };
    InstructorActions().IMenuSel = [](std::string_view item, int16_t slot) {
      gCall = "sel " + std::string(item) + " " + std::to_string(slot);
    };
    InstructorActions().InstructorProcInput = [](int32_t slot) {
      gCall = "input " + std::to_string(slot);
    };
  }
  void TearDown() override {
    InstructorActions() = {};
    WindowEvents::TearDown();
  }

  // A left click at the centre of a slot's first row, in window pixels of
  // the page frame at depth -390 (side 640, 96 pixels above the window).
  void ClickSlot(int slot) {
    const double x = -350 + 70 * (slot / 22) + 33, y = 186 - 16 * (slot % 22) - 8;
    const int wx = static_cast<int>(std::lround(x * 640 / 780 + 320));
    const int wy = static_cast<int>(std::lround(224 - y * 640 / 780));
    // Apart from the click before: two presses at one spot within the
    // double-click time would make a double click, not a second press.
    // (Each test starts the clock afresh: tests click different spots.)
    plat::AdvanceVirtualMs(1000);
    PushButton(true, SDL_BUTTON_LEFT, wx, wy);
    PushButton(false, SDL_BUTTON_LEFT, wx, wy);
    Deliver();
  }
};

TEST_F(PageClick, EachPageHandsItsClickToItsHandler) {
  struct Row {
    const char* page;
    int slot;
    const char* want;
  } rows[] = {
      {"DISPLAYS", 49, "op DISPLAYS 49"},
      {"MAP", 178, "input 178"},
      {"SLEW", 96, "sel STOP 96"},
      {"ATTITUDE", 1, "sel SIDE^ 1"},  // an unmarked item of the pages that have them
      {"SLEW", 0, "sel MAIN 0"},       // the way back to the main page
      {"SLEW", 200, ""},               // an empty cell
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.page);
    gCall.clear();
    CurrentPage = r.page;
    InstructorProcExtra();
    ClickSlot(r.slot);
    EXPECT_EQ(gCall, r.want);
  }
}

TEST_F(PageClick, TheMainPageIndexShowsThePage) {
  CurrentPage = "";
  InstructorProcExtra();
  ClickSlot(SlotAt(1, 3));  // MAP
  EXPECT_EQ(CurrentPage, "MAP");
  EXPECT_EQ(gCall, "");
}

// The page acts at its place among the press steps: before the repaint
// that ends the press (which already draws the page chosen), and not on
// the press that only ends the start-up logo.
TEST_F(PageClick, ThePageStepRunsInThePressOrder) {
  SetupDone = true;  // the press ends with a repaint
  CurrentPage = "";
  InstructorProcExtra();
  ASSERT_EQ(PageSlot[96], "");
  ClickSlot(SlotAt(7, 7));  // SLEW
  EXPECT_EQ(CurrentPage, "SLEW");
  EXPECT_EQ(PageSlot[96].substr(0, 4), "STOP");

  CurrentPage = "";
  InstructorProcExtra();
  LogoDone = false;
  ClickSlot(SlotAt(7, 7));
  EXPECT_TRUE(LogoDone);
  EXPECT_EQ(CurrentPage, "");
}

TEST_F(PageClick, AnOpenOptionListTakesThePress) {
  CurrentPage = "DISPLAYS";
  InstructorProcExtra();
  MessageActive = true;
  MessageList = {"A&B&"};
  ClickSlot(49);
  EXPECT_EQ(gCall, "");
}

}  // namespace

namespace {

// The installed defaults: a MAP button through the real grid reaches the
// map's action, and a page item reaches the item selection.
TEST_F(PageClick, ClicksReachTheActions) {
  InstructorActions() = {};
  CurrentPage = "MAP";
  InstructorProcExtra();
  Settings.Zoom = -2.0;
  ClickSlot(178);  // ZOOM IN
  EXPECT_DOUBLE_EQ(Settings.Zoom, -1.8);
  EXPECT_EQ(MapButtonSlot, 178);
  ClickSlot(8);  // FREQ
  EXPECT_TRUE(Settings.ShowFreq);

  CurrentPage = "VPATH";
  InstructorProcExtra();
  VPathRange = 0;
  ClickSlot(89);  // +100 NM
  EXPECT_EQ(VPathRange, 100);
  ClickSlot(0);  // MAIN
  EXPECT_EQ(CurrentPage, "");
}

}  // namespace

namespace {

// The ENVIRONMENT page through the real grid: a value cell opens its entry,
// a preset caption (no "@", ends in "?") is a button, a caption is not.
TEST_F(PageClick, EnvironmentCellsReachTheItems) {
  InstructorActions() = {};
  WeatherLines = {"", "SUMMER,VD20"};
  CurrentPage = "ENVIRONMENT";
  InstructorProcExtra();
  ClickSlot(6);
  EXPECT_TRUE(EntryOpen);
  EXPECT_EQ(EntryCommand, "SETHPA");
  EntryOpen = false;
  ClickSlot(SlotAt(9, 1));  // /SUMMER/?
  EXPECT_EQ(VisDist[1], "20");
  EXPECT_EQ(WeatherCommand, "CLEARSET");
  WeatherCommand.clear();
  ClickSlot(SlotAt(3, 1));  // the caption BASE
  EXPECT_FALSE(EntryOpen);
  EXPECT_TRUE(WeatherCommand.empty());
}

}  // namespace

#include <algorithm>
#include <functional>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/link_api.h"
#include "app/instructor/lists/instructor_lists.h"
#include "app/ui/list_choice.h"
#include "tests/support/standin_fixture.h"
#include "app/core/approach_state.h"
#include "app/core/conflict_state.h"
#include "app/core/editor_state.h"
#include "app/core/reference_airport_state.h"
#include "app/core/setters_state.h"
#include "app/gfx/dxf_state.h"
#include "app/gfx/view3d_state.h"
#include "app/instructor/menu_ops/menu_ops_state.h"
#include "app/instructor/failures/item_states.h"
#include "app/instructor/reposition_state.h"
#include "app/map/map_layer_state.h"

namespace {

// From the main page with the mouse alone: every press ends with the
// repaint that draws the page it chose, so each press finds the cells the
// program drew (nothing written into the grid by the test).
class PageReach : public PageClick {
 protected:
  void SetUp() override {
    PageClick::SetUp();
    if (HasFatalFailure()) return;
    setenv("VELTRANE_LINK_SLEEPS", "off", 1);
    std::string error;
    ASSERT_TRUE(LoadLinkLibraryFrom(std::string(VT_BIN_DIR) + "/libzq.so", &error)) << error;
    ASSERT_EQ(zq::fsInitialize(0.0), 0);
    ASSERT_EQ(zq::fsInitialize(1.0), 0);
    FsConnected = true;
    ClearListChoices();
    RegisterInstructorListChoices();
    InstructorActions() = {};
    SetupDone = true;
    CurrentPage = "";
    InstructorProcExtra();
  }
  void TearDown() override {
    FsConnected = false;
    UnloadLinkLibrary();
    ClearListChoices();
    PageClick::TearDown();
  }
  // Presses the slots in turn; kFrames lets the page draw a few frames
  // first (the 3-D view starts afresh on its first four).
  static constexpr int kFrames = -1;
  void Walk(const std::vector<int>& slots) {
    for (int s : slots) {
      if (s == kFrames) {
        for (int i = 0; i < 4; ++i) FormPaint();
      } else {
        ClickSlot(s);
      }
    }
  }
  // The offsets written at the stand-in since its log was cleared.
  std::vector<std::string> Written() const {
    std::vector<std::string> out;
    for (const auto& x : sim_.Log()) {
      for (const auto& r : vt_test::StandinFixture::Records(x, true)) {
        if (r[0] == 'W') out.push_back(r.substr(2, 4));
      }
    }
    return out;
  }
  vt_test::StandinFixture sim_;
};

// Every page is on the main page, and MAIN on every page leads back.
TEST_F(PageReach, EveryPageFromMainAndBack) {
  const struct Row {
    const char* page;
    int slot;  // its button on the main page
  } rows[] = {
      {"LOAD/FUEL", SlotAt(0, 3)},   {"MAP", SlotAt(1, 3)},
      {"VIEW", SlotAt(2, 3)},        {"FAIL", SlotAt(7, 3)},
      {"CONTROL", SlotAt(8, 3)},     {"DISPLAYS", SlotAt(0, 7)},
      {"FLIGHT CONTROLS", SlotAt(1, 7)}, {"CONFLICT", SlotAt(2, 7)},
      {"SLEW", SlotAt(7, 7)},        {"VPATH", SlotAt(8, 7)},
      {"ATTITUDE", SlotAt(0, 11)},   {"INSTRUMENTS", SlotAt(1, 11)},
      {"POSITION", SlotAt(2, 11)},   {"HUD", SlotAt(7, 11)},
      {"MALF TEST", SlotAt(8, 11)},  {"TEST", SlotAt(0, 15)},
      {"SESSIONS", SlotAt(1, 15)},   {"ENVIRONMENT", SlotAt(2, 15)},
      {"APPROACH", SlotAt(7, 15)},   {"FLIGHT MODEL", SlotAt(8, 15)},
      {"LOGGER", SlotAt(0, 19)},     {"OBJECTS", SlotAt(1, 19)},
      {"SCRATCHPAD", SlotAt(2, 19)},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.page);
    ClickSlot(r.slot);
    EXPECT_EQ(CurrentPage, r.page);
    ClickSlot(0);
    EXPECT_EQ(CurrentPage, "");
  }
  // The radio scan lies behind INSTRUMENTS.
  Walk({SlotAt(1, 11), 133});
  EXPECT_EQ(CurrentPage, "SCAN");
  ClickSlot(0);
  EXPECT_EQ(CurrentPage, "");
}

// Each item that had no button, pressed from the main page: what follows.
TEST_F(PageReach, EveryItemActsFromMain) {
  folder_.write("positions.txt", "HOME#, 47.5, 8.5, 1400, 90, 0\r\n");
  folder_.write("aircraft.cfg", "[fltsim.0]\r\n");
  const struct Row {
    const char* name;
    std::vector<int> path;  // presses from the main page
    std::function<void()> check;
  } rows[] = {
      {"FLT FREEZE", {SlotAt(6, 3)}, [] {
         EXPECT_EQ(HoldRequest, 8);
         EXPECT_EQ(PageSlot[SlotAt(6, 3)], "FLT/FREEZE@$");  // lit while on
       }},
      {"FREEZE", {SlotAt(6, 7)}, [] { EXPECT_EQ(HoldRequest, 2); }},
      {"SLEW", {SlotAt(6, 11)}, [] { EXPECT_EQ(HoldRequest, 1); }},
      {"SIMULATION RATE", {SlotAt(6, 15)}, [] {
         EXPECT_TRUE(MessageActive);
         EXPECT_EQ(MessageId, "SIMULATION RATE");
       }},
      {"EXIT", {SlotAt(6, 19)}, [] { EXPECT_FALSE(InstructorVisible); }},
      {"VIEW APPLOG", {SlotAt(6, 1)}, [] { EXPECT_TRUE(EditActive); }},
      {"VIEW LOGBOOK", {SlotAt(7, 1)}, [] { EXPECT_EQ(EditFileName, "logbook.txt"); }},
      {"VIEW FLIGHTS", {SlotAt(8, 1)}, [] { EXPECT_EQ(EditFileName, "flights.txt"); }},
      {"10 NM", {SlotAt(2, 11), SlotAt(1, 7)}, [this] {
         EXPECT_EQ(RepositionTarget, "10 NM");
         const std::vector<std::string> w = Written();  // in the air: placed at once
         EXPECT_NE(std::find(w.begin(), w.end(), "0560"), w.end());
       }},
      {"HOLD L", {SlotAt(2, 11), SlotAt(6, 5)}, [] {
         EXPECT_EQ(RepositionTarget, "HOLD L");
         EXPECT_EQ(RepositionRequest, 1);
       }},
      {"AIRWORK 25000 FT", {SlotAt(2, 11), SlotAt(1, 11)}, [] {
         EXPECT_EQ(RepositionTarget, "AIRWORK 25000 FT");
       }},
      {"RUNWAY", {SlotAt(2, 11), 159}, [] {
         EXPECT_EQ(RepositionTarget, "RUNWAY");
         EXPECT_EQ(PendingAlt, 1);
       }},
      {"LOAD POSITION", {SlotAt(2, 11), SlotAt(6, 11)}, [] {
         EXPECT_TRUE(MessageActive);
         EXPECT_EQ(MessageId, "LOAD POSITION");
         EXPECT_TRUE(MessageList[0].starts_with("HOME&"));
       }},
      {"SAVE POSITION", {SlotAt(2, 11), SlotAt(7, 11)}, [] {
         EXPECT_EQ(EntryCommand, "SAVEPOS");
       }},
      {"PUSHBACK", {SlotAt(7, 7), SlotAt(8, 3)}, [] { EXPECT_EQ(TurnCount, 2); }},
      {"PUSHBACK LEFT", {SlotAt(7, 7), SlotAt(8, 7)}, [] {
         EXPECT_EQ(TurnCount, 1);
         EXPECT_EQ(PageSlot[SlotAt(8, 7)], "TURN/LEFT@$");
       }},
      {"PUSHBACK STRAIGHT", {SlotAt(7, 7), SlotAt(8, 11)}, [] { EXPECT_EQ(TurnCount, 2); }},
      {"PUSHBACK RIGHT", {SlotAt(7, 7), SlotAt(8, 15)}, [] { EXPECT_EQ(TurnCount, 3); }},
      {"RESET DATA", {SlotAt(7, 15), SlotAt(0, 7)}, [] { EXPECT_EQ(ApproachPoints.size(), 1u); }},
      {"LOGGER RESET DATA", {SlotAt(0, 19), 1}, [] { EXPECT_EQ(ApproachPoints.size(), 1u); }},
      {"EDIT AIRCRAFT.CFG", {SlotAt(8, 15), SlotAt(0, 3)}, [] {
         EXPECT_EQ(EditFileName, "aircraft.cfg");
       }},
      {"FUEL TOTAL", {SlotAt(0, 3), SlotAt(4, 16)}, [] { EXPECT_EQ(EntryCommand, "TOTAL"); }},
      {"FILL RATE", {SlotAt(0, 3), SlotAt(4, 18)}, [] { EXPECT_EQ(EntryCommand, "FILLRATE"); }},
      {"TANK SELECTOR", {SlotAt(0, 3), 2}, [] { EXPECT_EQ(MessageId, "TANK SELECTOR"); }},
      {"CONFLICT ABOVE", {SlotAt(2, 7), 2}, [] {
         EXPECT_EQ(ConflictKind, "A");
         EXPECT_EQ(PageSlot[2], "ABOVE@^");
       }},
      {"CONFLICT SPEED", {SlotAt(2, 7), 27}, [] { EXPECT_EQ(EntryCommand, "CONFSPD"); }},
      {"CONFLICT START", {SlotAt(2, 7), 30}, [] { EXPECT_EQ(EntryCommand, "CONFDIS"); }},
      {"COMMENCE", {SlotAt(2, 7), SlotAt(3, 2)}, [] { EXPECT_GT(Conflict[0].Stamp, 10); }},
      {"STOP", {SlotAt(2, 7), SlotAt(3, 2), SlotAt(3, 6)}, [this] {
         EXPECT_EQ(Conflict[0].Stamp, 0);
         const std::vector<std::string> w = Written();
         EXPECT_EQ(std::count(w.begin(), w.end(), "1F80"), 2);  // the stopped target, twice
       }},
      {"VIEW LEFT", {SlotAt(2, 3), kFrames, SlotAt(1, 2)}, [] { EXPECT_EQ(ViewHeading, -90); }},
      {"VIEW PLOT", {SlotAt(2, 3), SlotAt(0, 10)}, [] { EXPECT_TRUE(ViewShowPlot); }},
      {"ATTITUDE TOP", {SlotAt(0, 11), 4}, [] { EXPECT_EQ(DxfView, 3); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    HoldRequest = 0;
    TurnCount = 0;
    ApproachPoints.assign(3, ApproachPoint{});
    AircraftCfgPath = "aircraft.cfg";
    EditActive = false;
    EntryOpen = false;
    EntryCommand.clear();
    MessageActive = false;
    MessageId.clear();
    InstructorVisible = true;
    CurrentPage = "";
    InstructorProcExtra();
    sim_.ClearLog();
    Walk(r.path);
    r.check();
    // No press on a page retunes a radio (NAV1, NAV2, COM1, ADF1).
    for (const std::string& offset : Written()) {
      EXPECT_TRUE(offset != "0350" && offset != "0352" && offset != "034E" && offset != "034C")
          << offset;
    }
  }
}

}  // namespace

namespace {

// The FAIL page shows what is armed: an item pressed is lit until pressed
// again; ALL CONDITIONS is lit only while it is on.
TEST_F(PageReach, ArmedFailuresAndAllConditionsAreLit) {
  folder_.write("configs/fail.txt",
                "PAGE,ENGINES\r\n"
                "HYD ENG1/FAIL,56D6,.0,1,0\r\n"
                "ENG1/FAIL,0,0,0\r\n");
  ClickSlot(SlotAt(7, 3));  // FAIL
  ASSERT_EQ(CurrentPage, "FAIL");
  const int engine = 1;  // ENG1/FAIL on the main failure page
  const struct Step {
    const char* name;
    int slot;
    bool itemLit, allLit;
  } steps[] = {
      {"as loaded", -1, false, false},
      {"item armed", engine, true, false},
      {"all conditions on", 83, true, true},
      {"item taken back", engine, false, true},
      {"all conditions off", 83, false, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.slot >= 0) ClickSlot(s.slot);
    EXPECT_EQ(CellLit(engine), s.itemLit) << PageSlot[engine];
    EXPECT_EQ(CellLit(83), s.allLit) << PageSlot[83];
  }

  // An item of a defined page, armed there.
  ClickSlot(195);  // NEXT PAGE
  int item = -1;
  for (int slot = 0; slot < kPageSlots && item < 0; ++slot) {
    if (PageSlot[slot].starts_with("HYD ENG1/FAIL@")) item = slot;
  }
  ASSERT_GE(item, 0) << "the item is on the page the program drew";
  EXPECT_FALSE(CellLit(item));
  ClickSlot(item);
  EXPECT_TRUE(CellLit(item)) << PageSlot[item];
  EXPECT_NE(ItemState("HYD ENG1/FAIL"), 0);
}

}  // namespace
