// The dialogs driven through the real main window: SDL events pushed into
// the offscreen driver's queue, delivered by the event loop to the input
// handlers, in the window's own pixels (640 x 480, wider than high).
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/program/main_cycle.h"
#include "app/program/main_window.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/program/wheel_hook.h"
#include "app/gfx/map_layer_state.h"
#include "app/gfx/gfx_state.h"
#include "app/core/map_frame_state.h"
#include "app/map/window_hooks.h"
#include "app/navdata/navdata_state.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/list_choice.h"
#include "app/gfx/menu_state.h"
#include "app/ui/message_proc.h"
#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/timers.h"
#include "platform/window.h"
#include "tests/support/program_state.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_events.h"

namespace {

std::string gChosen;
bool RecordChoice() {
  gChosen = MessageList[MessageItem];
  return true;
}

class DialogEvents : public vt_test::WindowEvents {
 protected:
  void SetUp() override {
    WindowEvents::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(UseOverlayProjection());
    LogoDone = true;  // past the start-up logo, which takes the first press
    gChosen.clear();
    ClearListChoices();
    RegisterListChoice({"SETPOSITION", false, RecordChoice});
  }

  void Move(int x, int y) { PushMove(x, y); }
  void Button(bool down, Uint8 button, int x, int y) { PushButton(down, button, x, y); }
  void Key(SDL_Keycode sym, Uint16 mod = 0) {
    PushKey(true, sym, mod);
    PushKey(false, sym, mod);
  }
  // Window pixels of a page point: x = 700 (X - 320) / 640 and
  // y = -700 (Y + 0.6 (640 - 480) - 320) / 640.
  static int WinX(double pageX) { return static_cast<int>(std::lround(320 + pageX * 640 / 700)); }
  static int WinY(double pageY) { return static_cast<int>(std::lround(224 - pageY * 640 / 700)); }
};

TEST_F(DialogEvents, RightDoubleClickOpensTheListAndALeftClickChooses) {
  Button(true, SDL_BUTTON_RIGHT, 300, 300);
  Button(false, SDL_BUTTON_RIGHT, 300, 300);
  Button(true, SDL_BUTTON_RIGHT, 300, 300);
  Button(false, SDL_BUTTON_RIGHT, 300, 300);
  plat::PumpEventsOnce();
  ASSERT_TRUE(MessageActive);
  EXPECT_EQ(MessageId, "SETPOSITION");

  // Row 2 of the list: the pointer is tracked while the list is shown.
  Move(WinX(0), WinY(74));
  plat::PumpEventsOnce();
  MessageProc();
  EXPECT_EQ(MessageItem, 2);
  EXPECT_EQ(MainMousePointer, kPointerCrosshair);
  EXPECT_EQ(win_->PointerShapeNow(), plat::PointerShape::Crosshair);

  Button(true, SDL_BUTTON_LEFT, WinX(0), WinY(74));
  plat::PumpEventsOnce();
  EXPECT_EQ(gChosen, "SET ACFT POSITION HERE&");
  EXPECT_FALSE(MessageActive);
  EXPECT_TRUE(MouseHeld);
  Button(false, SDL_BUTTON_LEFT, WinX(0), WinY(74));
  plat::PumpEventsOnce();
  EXPECT_FALSE(MouseHeld);
  EXPECT_FALSE(MessageClick);
}

TEST_F(DialogEvents, LeftDoubleClickOpensNothing) {
  for (int i = 0; i < 2; ++i) {
    Button(true, SDL_BUTTON_LEFT, 300, 300);
    Button(false, SDL_BUTTON_LEFT, 300, 300);
  }
  plat::PumpEventsOnce();
  EXPECT_FALSE(MessageActive);
}

TEST_F(DialogEvents, SearchTypedAtTheKeyboard) {
  NavaidRecord eham;
  eham.Kind.Set("ICA");
  eham.Ident.Set("EHAM");
  eham.Name.Set("SCHIPHOL");
  Navaids.assign(1, NavaidRecord{});
  Navaids.push_back(eham);
  Key(SDLK_f, KMOD_LCTRL);
  for (SDL_Keycode k : {SDLK_e, SDLK_h, SDLK_a, SDLK_x, SDLK_BACKSPACE, SDLK_m}) Key(k);
  plat::PumpEventsOnce();
  ASSERT_TRUE(EntryOpen);
  EXPECT_EQ(EntryText, "EHAM");
  Key(SDLK_RETURN);
  plat::PumpEventsOnce();
  EXPECT_FALSE(EntryOpen);
  MessageProc();
  EXPECT_FALSE(MenuOpen);
  MessageProc();
  EXPECT_TRUE(MenuOpen);
  EXPECT_EQ(FindList[1].substr(0, 8), "ICA EHAM");
  EXPECT_EQ(FindList[2], "");
}

}  // namespace

// ---- The map's mouse, through the same window events ----------------------------

TEST_F(DialogEvents, WheelZoomsThroughTheHook) {
  HookWheel(MainWindowHandle());
  Settings.Zoom = -200;
  PushWheel(1);  // one notch forward: nearer
  PushWheel(-1);
  PushWheel(-1);
  plat::PumpEventsOnce();
  EXPECT_NEAR(Settings.Zoom, -200 / 0.9, 1e-9);
  UnhookWheel();
}

TEST_F(DialogEvents, ClicksPickZoomAndDragTheMap) {
  Settings.Zoom = -200;
  MapScale = 1;
  MapLat = 51;
  MapLon = 0;
  MapCentreX = 0;
  MapCentreY = 51 * 60;
  Navaids.assign(1, NavaidRecord());
  NavaidRecord vor;
  vor.Kind.Set("VOR");
  vor.Ident.Set("ABC");
  vor.Lat = 51.2;
  vor.Lon = 0.1;
  Navaids.push_back(vor);
  NavFirst = NavLast = 1;
  Settings.ShowVOR = true;
  // A plain left click picks the navaid.
  Move(320, 210);
  Button(true, SDL_BUTTON_LEFT, 320, 210);
  Button(false, SDL_BUTTON_LEFT, 320, 210);
  plat::PumpEventsOnce();
  EXPECT_EQ(FoundNavaid, 1);
  // Ctrl + left zooms in.
  PushKey(true, SDLK_LCTRL, KMOD_LCTRL);
  // Away from the first click: a press there now would make a double click.
  Button(true, SDL_BUTTON_LEFT, 360, 250);
  Button(false, SDL_BUTTON_LEFT, 360, 250);
  PushKey(false, SDLK_LCTRL, KMOD_NONE);
  plat::PumpEventsOnce();
  EXPECT_NEAR(Settings.Zoom, -180, 1e-9);
  // A right drag moves the map with the pointer.
  Button(true, SDL_BUTTON_RIGHT, 320, 210);
  Move(420, 210);
  plat::PumpEventsOnce();
  EXPECT_LT(MapLon, 0);  // the map went east under the pointer: its centre lies west
  EXPECT_TRUE(MapPanned);
  Button(false, SDL_BUTTON_RIGHT, 420, 210);
  plat::PumpEventsOnce();
  EXPECT_FALSE(MapDragged);
}
