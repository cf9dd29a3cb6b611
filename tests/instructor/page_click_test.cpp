// Clicks on page cells through the real main window: SDL events delivered
// by the event loop to the input hook, then through the page table to the
// page's action.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/program/main_window.h"
#include "app/program/install_callbacks.h"
#include "app/core/aircraft_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/gfx_state.h"
#include "app/instructor/page_actions.h"
#include "app/instructor/page_frame.h"
#include "app/navdata/page_grid_state.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/selection/selection_state.h"
#include "app/core/settings_record.h"
#include "app/core/settings_state.h"
#include "app/map/route_state.h"
#include "app/map/map_frame.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/overlay_state.h"
#include "app/gfx/dialog_state.h"
#include "app/gfx/menu_state.h"
#include "app/core/page_lines_state.h"
#include "app/ui/control_page_state.h"
#include "app/ui/keys/key_callbacks.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/timers.h"
#include "platform/window.h"
#include "app/program/main_cycle.h"
#include "app/core/config_files_state.h"
#include "app/instructor/weather/weather_state.h"
#include "tests/support/program_state.h"
#include "tests/support/window_events.h"

namespace {

class PageClick : public vt_test::WindowEvents {
 protected:
  void SetUp() override {
    WindowEvents::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(UseOverlayProjection());
    InstallInstructorCallbacks();  // the pages' step of the mouse-down handler
    LogoDone = true;
    InstructorVisible = true;
    InstructorProgram = true;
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

// Each page's click reaches its action: the MAP page's buttons by slot, the
// item selection by item (also for unmarked items), the way back to MAIN
// on every page, and nothing for an empty cell.
TEST_F(PageClick, EachPageClickReachesItsAction) {
  struct Row {
    const char* page;
    int slot;
    bool (*done)();
  } rows[] = {
      {"MAP", 178, [] { return Settings.Zoom == -180.0; }},  // ZOOM IN
      {"ATTITUDE", 1, [] { return DxfView == 0; }},          // SIDE^, unmarked
      {"VPATH", 89, [] { return VPathRange == 100; }},       // +100 NM
      {"SLEW", 0, [] { return CurrentPage.empty(); }},       // MAIN
      {"SCRATCHPAD", 0, [] { return CurrentPage.empty(); }},  // MAIN, no key typed
      {"SLEW", 200, [] { return CurrentPage == "SLEW"; }},    // an empty cell
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.page);
    Settings.Zoom = -200;
    DxfView = 2;
    VPathRange = 0;
    CurrentPage = r.page;
    InstructorProcExtra();
    ClickSlot(r.slot);
    EXPECT_TRUE(r.done());
  }
}

// The on-screen keys of the SCRATCHPAD page edit an open value entry only:
// with none open, Q ends nothing, R switches no map layer, ESC opens no
// menu and nothing is typed.
TEST_F(PageClick, ScratchpadKeysWithoutAnEntryDoNothing) {
  static int exits;
  exits = 0;
  KeyCallbacks().ExitProgram = [] { ++exits; };
  CurrentPage = "SCRATCHPAD";
  EntryOpen = false;
  const bool runways = Settings.ShowRwy;
  // Q (slot 8), R (slot 8 + 3 x 22), ESC (slot 149) of the full keyboard.
  for (int slot : {8, 74, 149}) {
    SCOPED_TRACE(slot);
    InstructorProcExtra();
    ClickSlot(slot);
    EXPECT_EQ(CurrentPage, "SCRATCHPAD");
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(Settings.ShowRwy, runways);
    EXPECT_FALSE(MenuOpen);
    EXPECT_EQ(EntryText, "");
  }
  KeyCallbacks() = {};
}

// OVERVIEW on the CONTROL page lists the part before the first PAGE line
// and then each sub-page by its title, in file order (a title's "&" would
// end its option early; an empty title is named by its number).
TEST_F(PageClick, ControlOverviewListsTheSubPagesInOrder) {
  ControlLines = {"", "WHEEL/CHOCKS,WheelChock,1,0", " PAGE ,FUEL", "PUMP/1,Pump1,1,0",
                  "PAGE,R&D", "PAGE,", "PAGES,NOT A PAGE"};
  CurrentPage = "CONTROL";
  ControlPage = 1;  // on a sub-page (the overview reads the engines)
  InstructorProcExtra();
  ClickSlot(171);  // OVERVIEW
  ASSERT_TRUE(MessageActive);
  EXPECT_EQ(MessageId, "CONTROL OVERVIEW");
  EXPECT_EQ(MessageList[0], "OVERVIEW&FUEL&R+D&PAGE 3&");
}

TEST_F(PageClick, TheMainPageIndexShowsThePage) {
  CurrentPage = "";
  InstructorProcExtra();
  ClickSlot(SlotAt(1, 3));  // MAP
  EXPECT_EQ(CurrentPage, "MAP");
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
  CurrentPage = "ATTITUDE";
  InstructorProcExtra();
  DxfView = 2;
  MessageActive = true;
  MessageList = {"A&B&"};
  ClickSlot(1);  // SIDE^
  EXPECT_EQ(DxfView, 2);
}

}  // namespace

namespace {

// The installed defaults: a MAP button through the real grid reaches the
// map's action, and a page item reaches the item selection.
TEST_F(PageClick, ClicksReachTheActions) {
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
// a preset caption (no "@", ends in "?") is a button, a caption is not. A
// preset pressed while no simulator is connected is refused in its shown
// words and fills nothing.
TEST_F(PageClick, EnvironmentCellsReachTheItems) {
  WeatherLines = {"", "SUMMER,VD20"};
  CurrentPage = "ENVIRONMENT";
  InstructorProcExtra();
  ClickSlot(6);
  EXPECT_TRUE(EntryOpen);
  EXPECT_EQ(EntryCommand, "SETHPA");
  EntryOpen = false;
  ClickSlot(SlotAt(9, 1));  // /SUMMER/?
  EXPECT_EQ(StatusText, "SUMMER: NO SIMULATOR");
  EXPECT_EQ(VisDist[1], "");
  EXPECT_EQ(WeatherCommand, "");
  FsConnected = true;  // the link as the connect step leaves it
  ClickSlot(SlotAt(9, 1));
  FsConnected = false;
  EXPECT_EQ(VisDist[1], "20");
  EXPECT_EQ(WeatherCommand, "CLEARSET");
  WeatherCommand.clear();
  ClickSlot(SlotAt(3, 1));  // the caption BASE
  EXPECT_FALSE(EntryOpen);
  EXPECT_TRUE(WeatherCommand.empty());
}

}  // namespace
