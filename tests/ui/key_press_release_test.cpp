// Typed characters and key releases through the real window, remote keys
// from the key channel, and the window's layout reset.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/core/aircraft_state.h"
#include "app/core/editor_state.h"
#include "app/core/housekeeping_state.h"
#include "app/core/setters_state.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/map_frame_state.h"
#include "app/gfx/map_layer_state.h"
#include "app/gfx/overlay_state.h"
#include "app/ui/dialog_open.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/editor/editor_view_state.h"
#include "app/ui/keys/keys_state.h"
#include "app/ui/keys/remote_keys.h"
#include "tests/ui/key_events_fixture.h"

namespace {

using uitest::KeyEvents;

class KeyPressRelease : public KeyEvents {};

TEST_F(KeyPressRelease, LowerCaseLettersSwitchLayers) {
  struct Row {
    const char* name;
    char letter;
    Flag16 SettingsRecord::*flag;
    bool rebuilds;
  } rows[] = {
      {"s", 's', &SettingsRecord::ShowMap, false},  {"m", 'm', &SettingsRecord::ShowMap, false},
      {"r", 'r', &SettingsRecord::ShowRwy, true},   {"v", 'v', &SettingsRecord::ShowVOR, true},
      {"o", 'o', &SettingsRecord::AircraftHeading, false},
      {"n", 'n', &SettingsRecord::ShowNDB, true},   {"w", 'w', &SettingsRecord::ShowFIX, true},
      {"f", 'f', &SettingsRecord::ShowFreq, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ResetBetweenRows();
    const bool before = Settings.*r.flag;
    Letter(r.letter);
    EXPECT_NE(static_cast<bool>(Settings.*r.flag), before);
    EXPECT_EQ(rebuilds_.size(), r.rebuilds ? 1u : 0u);
  }
}

TEST_F(KeyPressRelease, OtherCharacters) {
  const bool map = Settings.ShowMap;
  Letter('S', KMOD_LSHIFT);
  EXPECT_EQ(static_cast<bool>(Settings.ShowMap), map);  // capitals switch nothing

  // The altitude lock holds the simulator's altitude: with none connected
  // the key is refused and locks nothing.
  Letter('l');
  EXPECT_FALSE(AltitudeLock);
  EXPECT_EQ(StatusText, "L: NO SIMULATOR");
  FsConnected = true;  // the link as the connect step leaves it
  Letter('l');
  FsConnected = false;
  EXPECT_TRUE(AltitudeLock);

  const bool plan = Settings.PlanMode;
  Key(SDLK_p, KMOD_LCTRL);  // Ctrl+P types character 16
  EXPECT_NE(static_cast<bool>(Settings.PlanMode), plan);

  Letter('h');
  EXPECT_TRUE(HelpOpen);

  MapPanned = true;
  FoundNavaid = 3;
  Letter(' ');
  EXPECT_FALSE(MapPanned);
  EXPECT_EQ(FoundNavaid, 0);

  Type("q");  // the character alone (the key Q itself ends the program first)
  EXPECT_EQ(exits_, 1);

  AskForValue("FIND", "FIND", 10);
  Letter('s');
  EXPECT_EQ(static_cast<bool>(Settings.ShowMap), map);  // the entry is open
  EXPECT_EQ(EntryText, "S");
}

// The letter that answers the save question answers it and nothing more:
// its character switches no map layer once the editor has closed.
TEST_F(KeyPressRelease, NAnsweringTheSaveQuestionSwitchesNoLayer) {
  EditActive = true;
  EditLines = {"", "x"};
  EditPrompt = kSaveQuestion;
  EditFileName = "notes.txt";
  const bool ndb = Settings.ShowNDB;
  Letter('n');
  EXPECT_FALSE(EditActive);
  EXPECT_EQ(static_cast<bool>(Settings.ShowNDB), ndb);
  EXPECT_TRUE(rebuilds_.empty());
  EXPECT_EQ(folder_.read("notes.txt"), "<missing>");
  Letter('n');  // the next n is a map key again
  EXPECT_NE(static_cast<bool>(Settings.ShowNDB), ndb);
}

TEST_F(KeyPressRelease, ReleasesEndThePickModes) {
  FsConnected = true;  // a simulator to take the moves
  CurrentPage = "MAP";
  PushKey(true, SDLK_x, KMOD_LALT);
  plat::PumpEventsOnce();
  ASSERT_TRUE(AltDragMode);
  PushKey(false, SDLK_x, KMOD_LALT);  // X released, Alt still down
  plat::PumpEventsOnce();
  EXPECT_FALSE(AltDragMode);

  AltDragMode = MeasureMode = true;
  PushKey(false, SDLK_b, KMOD_LSHIFT);
  plat::PumpEventsOnce();
  EXPECT_FALSE(MeasureMode);
  EXPECT_TRUE(AltDragMode);

  PushKey(false, SDLK_F2, 0);
  plat::PumpEventsOnce();
  EXPECT_FALSE(AltDragMode);
}

TEST_F(KeyPressRelease, RemoteKeysComeOncePerChangeOfTheWord) {
  const double ctrlC = 'C' + (2 << 8);  // Ctrl+C toggles the command view
  DeliverRemoteKeyWord(ctrlC);
  DeliverRemoteKeyWord(ctrlC);
  EXPECT_TRUE(CommandView);  // once
  DeliverRemoteKeyWord(0);
  DeliverRemoteKeyWord(ctrlC);
  EXPECT_FALSE(CommandView);  // twice

  DeliverRemoteKeyWord('M' + (4 << 8));
  EXPECT_EQ(CurrentPage, "MAP");
  DeliverRemoteKeyWord('Q');
  EXPECT_EQ(exits_, 1);
}

TEST_F(KeyPressRelease, LayoutResetKeepsTheWindowState) {
  win_->Move(3000, 1500, 9600, 7200);
  win_->SetState(plat::WindowState::Maximised);
  Key(SDLK_r, KMOD_LCTRL | KMOD_LSHIFT);
  EXPECT_EQ(win_->State(), plat::WindowState::Maximised);

  win_->SetState(plat::WindowState::Minimised);
  Key(SDLK_r, KMOD_LCTRL | KMOD_LSHIFT);
  EXPECT_EQ(win_->State(), plat::WindowState::Normal);
  EXPECT_EQ(win_->LeftTwips(), 0);
  EXPECT_EQ(win_->TopTwips(), 0);
}

}  // namespace
