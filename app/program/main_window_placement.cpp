// Index: the second start-up stage (FormLoader) and the placement from the
// settings; the top-most switch; the caption toggle.
#include <algorithm>

#include "app/program/loading_screen.h"
#include "app/program/main_cycle.h"
#include "app/program/main_window.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/core/step_guard.h"
#include "platform/event_loop.h"
#include "platform/window.h"
#include "platform/timers.h"

namespace {

// The display that holds the window's top left corner (pixels), else the
// first one; false when the window system reports none.
bool DisplayOf(int leftPx, int topPx, DisplayRect* d) {
  int count = plat::DisplayCount();
  for (int i = 0; i < count; ++i) {
    DisplayRect r;
    if (!plat::DisplayBounds(i, &r.x, &r.y, &r.width, &r.height)) continue;
    if (leftPx >= r.x && leftPx < r.x + r.width && topPx >= r.y && topPx < r.y + r.height) {
      *d = r;
      return true;
    }
  }
  return count > 0 && plat::DisplayBounds(0, &d->x, &d->y, &d->width, &d->height);
}

// A point (pixels) that lies on one of the displays.
bool OnADisplay(int xPx, int yPx) {
  int count = plat::DisplayCount();
  for (int i = 0; i < count; ++i) {
    DisplayRect r;
    if (!plat::DisplayBounds(i, &r.x, &r.y, &r.width, &r.height)) continue;
    if (xPx >= r.x && xPx < r.x + r.width && yPx >= r.y && yPx < r.y + r.height) return true;
  }
  return false;
}

// Keeps the window at least kSmallestReadable... pixels (no larger than its
// display), unless a host window sizes it.
void KeepReadableSize(plat::Window* w) {
  if (HostParented) return;
  int width = kSmallestReadableWidthPx, height = kSmallestReadableHeightPx;
  DisplayRect d;
  if (DisplayOf(plat::TwipsToPixels(w->LeftTwips()), plat::TwipsToPixels(w->TopTwips()), &d)) {
    width = std::min(width, d.width);
    height = std::min(height, d.height);
  }
  w->SetMinimumClientSize(width, height);
}

}  // namespace

DisplayRect FirstRunWindow(const DisplayRect& display) {
  DisplayRect w;
  w.width = std::min(kFirstRunWidthPx, display.width);
  w.height = std::min(kFirstRunHeightPx, display.height);
  w.x = display.x + (display.width - w.width) / 2;
  w.y = display.y + (display.height - w.height) / 2;
  return w;
}

void SetFormPosition() {
  plat::Window* w = MainWindow();
  Settings.CircleStep = std::clamp<int16_t>(Settings.CircleStep, 0, 16);
  if (w) {
    KeepReadableSize(w);
    if (Settings.WindowState == 0 && (Settings.WindowWidth <= 0 || Settings.WindowHeight <= 0)) {
      // A fresh settings record holds no window size (0 x 0 twips), which
      // would leave only a caption bar: such a window opens at a usable
      // size, centred on its display. The size is kept at exit.
      DisplayRect d;
      if (DisplayOf(plat::TwipsToPixels(w->LeftTwips()), plat::TwipsToPixels(w->TopTwips()), &d)) {
        DisplayRect r = FirstRunWindow(d);
        w->Move(plat::PixelsToTwips(r.x), plat::PixelsToTwips(r.y), plat::PixelsToTwips(r.width),
                plat::PixelsToTwips(r.height));
      } else {
        w->Move(w->LeftTwips(), w->TopTwips(), plat::PixelsToTwips(kFirstRunWidthPx),
                plat::PixelsToTwips(kFirstRunHeightPx));
      }
    } else if (Settings.WindowState == 0) {
      // A smaller size kept from an earlier run grows to the smallest
      // readable one (Move keeps the window's minimum).
      const int width = Settings.WindowWidth, height = Settings.WindowHeight;
      // The window comes back where the last run left it, while that place
      // still lies on a display (a screen may have gone since); otherwise
      // it stays where it is.
      int left = w->LeftTwips(), top = w->TopTwips();
      if (OnADisplay(plat::TwipsToPixels(Settings.Left), plat::TwipsToPixels(Settings.Top))) {
        left = Settings.Left;
        top = Settings.Top;
      }
      w->Move(left, top, width, height);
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
