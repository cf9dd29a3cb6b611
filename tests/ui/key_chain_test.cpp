// The key chain driven through the real window: SDL key events, the
// platform's translation into virtual-key codes and shift states, and
// Form_KeyDown's steps in their order. Each row sets up pages and open
// modes, presses one key and checks what changed, and that the steps after
// the one that took the key did not act.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/core/aircraft_state.h"
#include "app/core/editor_state.h"
#include "app/core/housekeeping_state.h"
#include "app/core/settings_state.h"
#include "app/core/setters_state.h"
#include "app/core/sim_status_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/view3d_state.h"
#include "app/ui/reposition_state.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/gfx/overlay_state.h"
#include "app/map/traffic_state.h"
#include "app/core/geodesy.h"
#include "app/ui/dialog_open.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/editor/editor_view_state.h"
#include "app/ui/keys/keys_state.h"
#include "app/ui/keys/remote_keys.h"
#include "app/ui/input_handlers.h"
#include "app/gfx/menu_state.h"
#include "tests/ui/key_events_fixture.h"

namespace {

using uitest::KeyEvents;

// One table row: setup runs after the common start values and may override them, then the key sym
// goes down with mod held, then check looks at the result.
struct ChainRow {
  const char* name;
  std::function<void()> setup;
  SDL_Keycode sym;
  Uint16 mod;
  std::function<void()> check;
};

// Open modes as the rows use them.
void OpenEditor() {
  EditActive = true;
  EditLines = {"", "text"};
  EditCursorLine = EditCursorCol = 1;
}

class KeyChain : public KeyEvents {
 protected:
  void Run(const std::vector<ChainRow>& rows) {
    for (const ChainRow& r : rows) {
      SCOPED_TRACE(r.name);
      // Must come first: it clears the state and the callbacks, so a callback that one row
      // installs in its setup cannot answer the key of the next.
      ResetBetweenRows();
      CurrentPage = "MAP";
      // A start value other than 0 tells "not touched" (7) from "reset" (0) and from "moved":
      // Ctrl+Right on the open menu gives 7 + 10 = 17.
      MenuX = 7;  // moved by the layout keys, reset by Ctrl+Shift+R
      Settings.Zoom = -200;
      FsConnected = true;  // a simulator to take the moves
      // Runs after the defaults above so that a row can choose another page, zoom or connection
      // state.
      r.setup();
      // The key goes down only: its release has steps of its own.
      PushKey(true, r.sym, r.mod);
      // One pump delivers the key-down. Key() would not do here, as it also sends the release, and
      // the release of X, for one, ends the altitude mode that the Alt+X row checks.
      plat::PumpEventsOnce();
      r.check();
    }
  }
};

TEST_F(KeyChain, PagesModesAndTheExit) {
  Run({
      {"Ctrl+R shows the DEPT page and nothing else", [] {}, SDLK_r, KMOD_LCTRL,
       [] {
         // The page changes, while MenuX keeps its 7: without Shift, Ctrl+R must not go on to the
         // layout reset.
         EXPECT_EQ(CurrentPage, "DEPT");
         EXPECT_EQ(MenuX, 7);
       }},
      {"R ends on the DEPT page: no layout reset", [] { CurrentPage = "DEPT"; }, SDLK_r,
       KMOD_LCTRL | KMOD_LSHIFT, [] { EXPECT_EQ(MenuX, 7); }},
      {"Esc leaves the DEPT page without stamping the input time", [] { CurrentPage = "DEPT"; },
       SDLK_ESCAPE, 0,
       [] {
         EXPECT_EQ(CurrentPage, "MAIN");
         EXPECT_EQ(LastInputTime, 0);
         EXPECT_FALSE(MenuOpen);
       }},
      {"Ctrl+Shift+R resets the layout", [] { CommandX = 33; }, SDLK_r, KMOD_LCTRL | KMOD_LSHIFT,
       [] {
         EXPECT_EQ(MenuX, 0);
         EXPECT_EQ(MenuY, -10);
         EXPECT_EQ(iMenuXFull, -20);
         EXPECT_EQ(iMenuZFull, -350);
         EXPECT_EQ(CommandY, -230);
         // CommandX is no part of the reset, so the 33 from the setup survives while CommandY goes
         // to -230.
         EXPECT_EQ(CommandX, 33);
       }},
      {"Alt+M shows the MAP page", [] { CurrentPage = "FAIL"; }, SDLK_m, KMOD_LALT,
       [] { EXPECT_EQ(CurrentPage, "MAP"); }},
      {"Alt+V is refused while the view is disabled", [] { DisableView = true; }, SDLK_v, KMOD_LALT,
       [] { EXPECT_EQ(CurrentPage, "MAP"); }},
      {"Alt+F shows the flight controls", [] {}, SDLK_f, KMOD_LALT,
       [] { EXPECT_EQ(CurrentPage, "FLIGHT CONTROLS"); }},
      {"Shift+F toggles full screen and ends", [] {}, SDLK_f, KMOD_LSHIFT,
       [] { EXPECT_TRUE(FullScreenMode); }},
      {"Ctrl+C toggles the command view", [] {}, SDLK_c, KMOD_LCTRL, [] { EXPECT_TRUE(CommandView); }},
      {"Alt+C asks for a script command", [] {}, SDLK_c, KMOD_LALT,
       [] {
         EXPECT_TRUE(EntryOpen);
         EXPECT_EQ(EntryCommand, "SCRIPTCOMMAND");
         EXPECT_EQ(EntryMaxLen, 30);
       }},
      {"Ctrl+F asks for a navaid", [] {}, SDLK_f, KMOD_LCTRL,
       [] {
         EXPECT_TRUE(EntryOpen);
         EXPECT_EQ(EntryCommand, "FIND");
       }},
      {"Q types into the open value entry instead", [] { AskForValue("FIND", "FIND", 10); }, SDLK_q,
       0, [] { EXPECT_EQ(EntryText, "Q"); }},
      {"Q while exiting is disabled says so", [] { DisableExit = true; }, SDLK_q, 0,
       [] { EXPECT_EQ(StatusText, "EXIT DISABLED"); }},
  });
}

TEST_F(KeyChain, QuitCountsOnlyWhereAllowed) {
  ResetBetweenRows();
  // Key() sends no typed character, so the single exit counted here comes from the key-down alone.
  Key(SDLK_q);
  EXPECT_EQ(exits_, 1);
  // Three states in which Q must not end the program: the editor is open, a value entry is open,
  // or exiting is disabled.
  for (auto setup : std::vector<std::function<void()>>{
           OpenEditor, [] { AskForValue("FIND", "FIND", 10); }, [] { DisableExit = true; }}) {
    ResetBetweenRows();
    setup();
    Key(SDLK_q);
    EXPECT_EQ(exits_, 0);
  }
}

TEST_F(KeyChain, EscapeGoesToTheFirstThatHasIt) {
  // Captured by reference in the row's lambdas and in the callback; Run() finishes inside this
  // test, so the variable outlives their use.
  bool ataSlot = false;
  Run({
      {"ATA item slot 1 before the editor",
       [&] {
         ataSlot = true;
         // Returns true for the first Esc and clears the slot in the same step, so a false slot
         // afterwards proves that the callback was asked.
         KeyCallbacks().AtaItemEscape = [&] { return std::exchange(ataSlot, false); };
         OpenEditor();
       },
       SDLK_ESCAPE, 0,
       [&] {
         EXPECT_FALSE(ataSlot);
         // An empty prompt shows that the editor never got the key: in the next row, the same open
         // editor answers Esc with the save question.
         EXPECT_EQ(EditPrompt, "");
       }},
      {"the editor asks to save", OpenEditor, SDLK_ESCAPE, 0,
       [] {
         EXPECT_EQ(EditPrompt, kSaveQuestion);
         EXPECT_FALSE(MenuOpen);
       }},
      {"the help closes before the list",
       [] {
         HelpOpen = true;
         MessageActive = true;
       },
       SDLK_ESCAPE, 0,
       [] {
         EXPECT_FALSE(HelpOpen);
         // One Esc closes one of the two here, so the list stays open. In the next row, a list and
         // its entry close together.
         EXPECT_TRUE(MessageActive);
       }},
      {"the list and its entry close, nothing runs",
       [] {
         OpenMessageList("SETPOSITION", "A&B&");
         AskForValue("SETALTITUDE", "SET ALTITUDE#", 5, "3000");
       },
       SDLK_ESCAPE, 0,
       [] {
         EXPECT_FALSE(MessageActive);
         EXPECT_FALSE(EntryOpen);
         // Esc must not count as Enter: the entry closes with its preset "3000" unsubmitted.
         EXPECT_FALSE(EntryEnter);
         EXPECT_FALSE(MenuOpen);
       }},
      {"the entry alone closes", [] { AskForValue("FIND", "FIND", 10, "AB"); }, SDLK_ESCAPE, 0,
       [] {
         EXPECT_FALSE(EntryOpen);
         EXPECT_EQ(EntryText, "");
         EXPECT_FALSE(MenuOpen);
       }},
      {"the open menu closes",
       [] {
         MenuOpen = true;
         InstructorVisible = true;
       },
       SDLK_ESCAPE, 0,
       [] {
         EXPECT_FALSE(MenuOpen);
         // Closing the menu leaves the pages visible; it is opening the menu, in the next row,
         // that hides them.
         EXPECT_TRUE(InstructorVisible);
       }},
      {"else the menu opens and the pages hide",
       [] {
         InstructorVisible = true;
         MenuName = "FIND";
       },
       SDLK_ESCAPE, 0,
       [] {
         EXPECT_TRUE(MenuOpen);
         EXPECT_EQ(MenuName, "");
         EXPECT_FALSE(InstructorVisible);
       }},
      {"a disabled menu stays shut", [] { DisableMenu = true; }, SDLK_ESCAPE, 0,
       [] { EXPECT_FALSE(MenuOpen); }},
      {"but Shift+Esc opens it", [] { DisableMenu = true; }, SDLK_ESCAPE, KMOD_LSHIFT,
       [] { EXPECT_TRUE(MenuOpen); }},
  });
}

// Keypad minus divides the zoom by 0.9, so -200 becomes about -222.2. With Ctrl it does so twice:
// -6000 gives -6666.7, then -7407.4, which is held at -7000.
TEST_F(KeyChain, MapKeys) {
  Run({
      {"F10 brings the map back to the aircraft",
       [] {
         MapPanned = true;
         FoundNavaid = 12;
       },
       SDLK_F10, 0,
       [this] {
         EXPECT_FALSE(MapPanned);
         EXPECT_EQ(FoundNavaid, 0);
         // Bringing the map back asks for a rebuild with mode 3, whereas switching a layer such as
         // the ILS one below asks for mode 2.
         EXPECT_EQ(rebuilds_, std::vector<int16_t>{3});
       }},
      {"an arrow at the default zoom pans 0.4 degrees", [] { MapLat = 51; }, SDLK_UP, 0,
       [] {
         // The step is 0.4 degrees at zoom -200, and the centre is kept in minutes: 51.4 * 60 =
         // 3084. The next two rows use the same step: 89.8 + 0.4 = 90.2 is held at 89.9, and
         // -179.9 - 0.4 = -180.3 wraps to 179.7.
         EXPECT_NEAR(MapLat, 51.4, 1e-12);
         EXPECT_NEAR(MapCentreY, 51.4 * 60, 1e-9);
         EXPECT_TRUE(MapPanned);
       }},
      {"panning stops short of the pole", [] { MapLat = 89.8; }, SDLK_UP, 0,
       [] { EXPECT_EQ(MapLat, 89.9); }},
      {"panning west of the date line wraps", [] { MapLon = -179.9; }, SDLK_LEFT, 0,
       [] { EXPECT_NEAR(MapLon, 179.7, 1e-9); }},
      {"keypad plus near the nearest zoom stops at -1", [] { Settings.Zoom = -1.05; }, SDLK_KP_PLUS,
       0, [] { EXPECT_EQ(Settings.Zoom, -1); }},
      {"Ctrl+keypad minus zooms out twice, to -7000 at most", [] { Settings.Zoom = -6000; },
       SDLK_KP_MINUS, KMOD_LCTRL, [] { EXPECT_EQ(Settings.Zoom, -7000); }},
      {"keypad minus zooms out once", [] {}, SDLK_KP_MINUS, 0,
       [] { EXPECT_NEAR(Settings.Zoom, -200 / 0.9, 1e-9); }},
      {"I toggles the ILS layer and rebuilds", [] {}, SDLK_i, 0,
       [this] {
         EXPECT_TRUE(Settings.ShowILS);
         EXPECT_EQ(rebuilds_, std::vector<int16_t>{2});
       }},
      {"Ctrl+I does nothing", [] {}, SDLK_i, KMOD_LCTRL, [] { EXPECT_FALSE(Settings.ShowILS); }},
      {"A toggles the airports", [] {}, SDLK_a, 0, [] { EXPECT_TRUE(Settings.ShowAirp); }},
      {"Ctrl+A toggles the traffic trends", [] {}, SDLK_a, KMOD_LCTRL,
       [] {
         EXPECT_TRUE(ShowTrafficTrend);
         // A with Ctrl belongs to the traffic trends alone, so the airport layer of the plain key
         // must stay off.
         EXPECT_FALSE(Settings.ShowAirp);
       }},
      {"Ctrl+T toggles the traffic display", [] {}, SDLK_t, KMOD_RCTRL,
       [] { EXPECT_TRUE(DisableTCAS); }},
      {"Alt+X starts the altitude mode from the true altitude",
       [] {
         // A value ending in .5 shows the rounding rule: half up would give 3457, half to even
         // gives 3456.
         AcftTrueAlt = 3456.5;
         AcftHdg = 90;
       },
       SDLK_x, KMOD_LALT,
       [] {
         EXPECT_TRUE(AltDragMode);
         EXPECT_FALSE(MeasureMode);
         EXPECT_TRUE(MapPanned);
         EXPECT_EQ(PickAlt, 3456);  // half to even
       }},
      {"Alt+Z keeps a pick point there is",
       [] {
         PickLat = 50;
         PickLon = 3;
         // Differs from PickLat on purpose: if Alt+Z took the view centre although a pick point
         // exists, the check would find 10 instead of 50.
         LastMapLat = 10;
       },
       SDLK_z, KMOD_LALT,
       [] {
         EXPECT_TRUE(MeasureMode);
         EXPECT_EQ(PickLat, 50);
       }},
      {"Alt+Z takes the view centre when there is none",
       [] {
         // No pick point is set here; after the reset its coordinates are 0, which counts as
         // "none", so Alt+Z copies the view centre.
         LastMapLat = 10;
         LastMapLon = 20;
       },
       SDLK_z, KMOD_LALT,
       [] {
         EXPECT_EQ(PickLat, 10);
         EXPECT_EQ(PickLon, 20);
       }},
      {"a key without Alt ends the pick modes",
       [] {
         AltDragMode = MeasureMode = true;
         // Set to values other than 0 so that the check can tell that ending the modes also drops
         // the picked altitude and position.
         PickAlt = 5000;
         PickLat = 50;
       },
       SDLK_b, 0,
       [] {
         EXPECT_FALSE(AltDragMode);
         EXPECT_FALSE(MeasureMode);
         EXPECT_EQ(PickAlt, 0);
         EXPECT_EQ(PickLat, 0);
       }},
      {"F1 on the MAP page starts the altitude mode with the heading",
       [] {
         AcftHdg = 100;
         AcftMagVar = 3;
         AcftTrueAlt = 2000;
       },
       SDLK_F1, 0,
       [] {
         EXPECT_TRUE(AltDragMode);
         // The magnetic variation is taken off the aircraft's heading: 100 - 3 = 97.
         EXPECT_EQ(PickHdg, 97);
         EXPECT_EQ(PickAlt, 2000);
       }},
      {"F1 on another page ends the pick modes",
       [] {
         CurrentPage = "FAIL";
         // Off the MAP page F1 has no altitude mode to start and acts like other keys without Alt,
         // which end the modes.
         AltDragMode = true;
       },
       SDLK_F1, 0, [] { EXPECT_FALSE(AltDragMode); }},
  });
}

TEST_F(KeyChain, ViewCamera) {
  Run({
      {"Ctrl+Up moves 3 NM along the view from the eye",
       [] {
         CurrentPage = "VIEW";
         ViewEyeLat = 51;
         ViewEyeLon = 0;
         ViewHeading = 0;
       },
       SDLK_UP, KMOD_LCTRL,
       [this] {
         // The expected target is worked out from the eye's position, not from the old target,
         // because the move starts at the eye. LatLonToMap changes lat and lon in place.
         double lat = 51, lon = 0;
         LatLonToMap(lat, lon, 0, 3);
         EXPECT_DOUBLE_EQ(ViewTargetLat, lat);
         EXPECT_DOUBLE_EQ(ViewTargetLon, lon);
         EXPECT_EQ(rebuilds_, std::vector<int16_t>{2});
         EXPECT_FALSE(MapPanned);  // taken: the map does not pan
       }},
      {"Ctrl+Shift+Up raises the eye 500 ft", [] { CurrentPage = "VIEW"; }, SDLK_UP,
       KMOD_LCTRL | KMOD_LSHIFT, [] { EXPECT_EQ(ViewAltOffset, 500); }},
      {"Ctrl+Left turns ten steps", [] { CurrentPage = "VIEW"; }, SDLK_LEFT, KMOD_LCTRL,
       [] { EXPECT_EQ(ViewHeading, -50); }},
      {"R puts the camera back",
       [] {
         CurrentPage = "VIEW";
         // One value other than 0 for all three, so that each zero in the check shows a real
         // reset.
         ViewTargetLat = ViewHeading = ViewAltOffset = 4;
       },
       SDLK_r, 0,
       [] {
         EXPECT_EQ(ViewTargetLat, 0);
         EXPECT_EQ(ViewHeading, 0);
         EXPECT_EQ(ViewAltOffset, 0);
       }},
  });
}

TEST_F(KeyChain, LayoutKeys) {
  Run({
      {"the open menu moves by 5, by 10 with Ctrl", [] { MenuOpen = true; }, SDLK_RIGHT, KMOD_LCTRL,
       [] {
         // 7 from the common setup plus the Ctrl step of 10; without Ctrl the step is 5.
         EXPECT_EQ(MenuX, 17);
         EXPECT_FALSE(MapPanned);
       }},
      {"the command bar height stops at -10",
       [] {
         InstructorStation = FullScreenMode = true;
         CurrentPage = "FAIL";
         // Only 2 below the stop, so a single press has to run into the limit at -10.
         CommandbarY = -12;
       },
       SDLK_UP, KMOD_LCTRL | KMOD_LSHIFT, [] { EXPECT_EQ(CommandbarY, -10); }},
      {"the pages move on a page other than MAP, the map does not",
       [] {
         InstructorVisible = true;
         CurrentPage = "FAIL";
         MapLat = 51;
       },
       SDLK_UP, 0,
       [] {
         EXPECT_EQ(iMenuY, 5);
         // The arrow key moves the pages by the plain step of 5 and must not also pan the map, so
         // the latitude keeps its value.
         EXPECT_EQ(MapLat, 51);
       }},
      {"full-screen pages move by their own numbers",
       [] {
         InstructorVisible = FullScreenMode = true;
         CurrentPage = "FAIL";
       },
       SDLK_KP_PLUS, 0,
       [] {
         EXPECT_EQ(iMenuZFull, 5);
         // Keypad plus goes to the full-screen pages' own depth number, so the map zoom keeps its
         // starting -200.
         EXPECT_EQ(Settings.Zoom, -200);
       }},
      {"Ctrl+Shift+Up on the MAP page moves the command view", [] {}, SDLK_UP,
       KMOD_LCTRL | KMOD_LSHIFT,
       [] {
         EXPECT_EQ(CommandY, 10);
         // Ctrl+Shift+Up is taken by the command view even on the MAP page, where a plain Up would
         // pan the map.
         EXPECT_FALSE(MapPanned);
       }},
  });
}

TEST_F(KeyChain, ObjectPage) {
  // The view below holds pointers into these locals, so the tests can read what a key changed
  // directly; they must live until Run() returns.
  double off[3] = {}, scale = 2, rot[3] = {};
  int16_t sel = 0;
  ObjectViewAccess view;
  view.OffX = &off[0];
  view.OffY = &off[1];
  view.OffZ = &off[2];
  view.Scale = &scale;
  view.RotX = &rot[0];
  view.RotY = &rot[1];
  view.RotZ = &rot[2];
  view.Sel = &sel;
  // Each box gives the low and high bound of its three axes, then its largest side: 6 for the
  // first box and 2 for the second.
  view.Objects = {ObjectBounds{0, 2, 0, 4, 0, 6, 6}, ObjectBounds{-1, 1, -1, 1, -1, 1, 2}};
  // The box around both objects: the lowest and highest bounds of each axis, with sides 3, 5 and
  // 7, hence 7 as the last number.
  view.All = {-1, 2, -1, 4, -1, 6, 7};
  view.File = "a.obj";
  auto page = [&] {
    // Called as the setup of each row, since ResetBetweenRows() has just removed the callback and
    // cannot reach these locals. sel is not put back; the full stop row relies on it still being
    // 0.
    CurrentPage = "OBJECTS";
    KeyCallbacks().ObjectView = [&] { return &view; };
    off[0] = off[1] = off[2] = rot[2] = 0;
    scale = 2;
  };
  Run({
      {"Ctrl+Left moves by 10", page, SDLK_LEFT, KMOD_LCTRL,
       [&] {
         EXPECT_EQ(off[0], -10);
         EXPECT_FALSE(MapPanned);
       }},
      {"Shift+Up lowers the view by 1", page, SDLK_UP, KMOD_LSHIFT, [&] { EXPECT_EQ(off[2], -1); }},
      {"keypad plus only scales the object", page, SDLK_KP_PLUS, 0,
       [&] {
         // One press scales by 1.1, from 2 to 2.2, and the key ends there without zooming the map.
         EXPECT_DOUBLE_EQ(scale, 2.2);
         EXPECT_EQ(Settings.Zoom, -200);
       }},
      {"F10 turns the object and brings the map back", [&] { page(); MapPanned = true; }, SDLK_F10, 0,
       [&] {
         EXPECT_EQ(rot[2], -1);
         // F10 is not used up by the object page: after turning the object it still goes on to
         // bring the map back.
         EXPECT_FALSE(MapPanned);
       }},
      // A box is centred and sized to 300 x 150 page units (its depth
      // counting as height).
      {"the full stop frames the next object", page, SDLK_PERIOD, 0,
       [&] {
         EXPECT_EQ(sel, 1);
         // The scale is 150 over half the largest side: 2 / 2 = 1 gives 150 here, and 7 / 2 = 3.5
         // gives about 42.86 when E fits all objects.
         EXPECT_DOUBLE_EQ(scale, 150);  // 2 units high
         EXPECT_EQ(off[0], 0);
       }},
      {"E fits all objects", page, SDLK_e, 0,
       [&] {
         EXPECT_DOUBLE_EQ(scale, 150 / 3.5);  // 7 units deep
         // Each offset is the box's middle with the sign turned: (-1 + 2) / 2 = 0.5 gives -0.5,
         // (-1 + 4) / 2 gives -1.5 and (-1 + 6) / 2 gives -2.5.
         EXPECT_EQ(off[0], -0.5);
         EXPECT_EQ(off[1], -1.5);
         EXPECT_EQ(off[2], -2.5);
       }},
  });
}

// A letter a step of the chain took ends there: the character it types
// does not reach the map's letter keys as well. Where no step takes it,
// the character acts.
TEST_F(KeyChain, ATakenLetterTypesNoMapKey) {
  struct Row {
    const char* name;
    const char* page;
    char letter;
    bool runwaysSwitch;  // the character reached the runway layer's key
    // Both the key-down of Q and its character can end the program, so a count of 1 proves that
    // the character was held back.
    int exits;
  };
  const Row rows[] = {
      {"R on the OBJECTS page resets its view only", "OBJECTS", 'r', false, 0},
      {"R on the VIEW page puts its camera back only", "VIEW", 'r', false, 0},
      {"R on the DEPT page stays there", "DEPT", 'r', false, 0},
      {"R on the MAP page switches the runways", "MAP", 'r', true, 0},
      {"Q asks for the end once", "MAP", 'q', false, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ResetBetweenRows();
    CurrentPage = r.page;
    // Compared with the value before the key, so the check does not depend on the layer's start
    // value.
    const bool before = Settings.ShowRwy;
    Letter(r.letter);
    EXPECT_EQ(Settings.ShowRwy != before, r.runwaysSwitch);
    EXPECT_EQ(exits_, r.exits);
    // The next key is the user's again: its character acts.
    CurrentPage = "MAP";
    Letter('r');
    // This second R always switches the runways once. If the first did too, two switches bring
    // back the old value; if the first was taken, one switch leaves it different. So equality must
    // match runwaysSwitch.
    EXPECT_EQ(Settings.ShowRwy == before, r.runwaysSwitch);
  }
}

// A key the program sends down the chain itself may fall between a typed
// key's key-down and its character: the typed key stays taken, and the
// next key is the user's again.
TEST_F(KeyChain, KeysTheProgramSendsLeaveATypedKeyTaken) {
  struct Row {
    const char* name;
    std::function<void()> send;
  };
  // The remote word carries the key code in its low byte and the shift state in the next: 'A' + (2
  // << 8) is 65 + 512 = 577, with 2 for Ctrl.
  const Row rows[] = {
      {"the traffic reader's Ctrl+C", [] { FeedKeyDown('C', 2); }},
      {"a remote cockpit's key word (Ctrl+A)", [] { DeliverRemoteKeyWord('A' + (2 << 8)); }},
  };
  for (const Row& r : rows) {
    // On both pages a step of the chain takes R, which is the condition for its character to be
    // held back.
    for (const char* page : {"OBJECTS", "VIEW"}) {
      SCOPED_TRACE(std::string(r.name) + " on " + page);
      ResetBetweenRows();
      CurrentPage = page;
      const bool before = Settings.ShowRwy;
      // The events are pushed one by one instead of through Letter(), because the program's key
      // has to fall between the key-down and the character.
      PushKey(true, SDLK_r, 0);
      // Delivers the key-down now, so that the chain has already taken R when send() runs; without
      // this, both would be handled in the wrong order.
      plat::PumpEventsOnce();
      r.send();
      PushText("r");
      PushKey(false, SDLK_r, 0);
      Deliver();
      EXPECT_EQ(Settings.ShowRwy, before);
      // On the MAP page no step takes R, so its character has to reach the runway layer's key
      // again.
      CurrentPage = "MAP";
      Letter('r');
      EXPECT_NE(Settings.ShowRwy, before) << "the next R is the map's";
    }
  }
}

}  // namespace
