// Index: the second start-up stage (FormLoader) and the placement from the
// settings; the top-most switch; the caption toggle.
#include <algorithm>

#include "app/core/loading_screen.h"
#include "app/core/main_cycle.h"
#include "app/core/main_window.h"
#include "app/core/settings_state.h"
#include "app/core/step_guard.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "platform/timers.h"

namespace {

// The smallest window a desktop keeps: room for the caption's buttons. A
// fresh settings record asks for 0 x 0 twips, which gets this.
constexpr int kSmallestWidthPx = 136, kSmallestHeightPx = 39;

}  // namespace

void SetFormPosition() {
  plat::Window* w = MainWindow();
  Settings.CircleStep = std::clamp<int16_t>(Settings.CircleStep, 0, 16);
  if (w) {
    if (Settings.WindowState == 0) {
      int width = std::max<int>(Settings.WindowWidth, plat::PixelsToTwips(kSmallestWidthPx));
      int height = std::max<int>(Settings.WindowHeight, plat::PixelsToTwips(kSmallestHeightPx));
      w->Move(w->LeftTwips(), w->TopTwips(), width, height);
    } else {
      // A maximised window fills the screen that holds its left edge.
      if (ScreenSelect != 0) {
        w->Move(ScreenSelect, w->TopTwips(), w->WidthTwips(), w->HeightTwips());
        plat::PumpEventsOnce();
      }
      if (Settings.Top != 0)
        w->Move(Settings.Left, Settings.Top, w->WidthTwips(), w->HeightTwips());
      w->SetState(plat::WindowState::Maximised);
    }
  }
  GpsTimer().SetEnabled(true);
  SetTopMost(true);
}

void FormLoader() {
  SetFormPosition();
  HideLoadingScreen();
  plat::Window* w = MainWindow();
  if (w) {
    w->Activate();
    w->Move(w->LeftTwips(), w->TopTwips(), w->WidthTwips() + 1, w->HeightTwips());
  }
  Form_Resize();
}

void SetTopMost(bool onTop) {
  if (!Settings.Topmost) return;
  if (plat::Window* w = MainWindow()) w->SetTopMost(onTop);
}

void ToggleTitleBar() {
  plat::Window* w = MainWindow();
  RunStep([&] {
    if (w) w->SetBorders(!w->Borders());
  });
  Settings.TitleHide = !Settings.TitleHide;
  // The window system redraws the frame itself when it changes, so the
  // nudges of the window's size that used to force it are not needed.
  RunStep([&] {
    if (w) w->Activate();
  });
}
