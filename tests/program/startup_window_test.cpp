// The main window's surface and placement (viewport, placement from the
// settings, top-most switch, caption toggle) and the mouse-wheel hook, on a
// real window of the offscreen video driver.
#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/program/main_window.h"
#include "app/program/wheel_hook.h"
#include "platform/event_loop.h"
#include "platform/files.h"
#include "platform/outline_font.h"
#include "platform/window.h"
#include "tests/program/startup_harness.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/gfx_state.h"

namespace {

// SetUp and TearDown bracket every case with a state reset, because the code under test works
// through globals (Settings, InfoText, WheelHooked) that would otherwise carry over from one test
// to the next.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    startup_test::ResetProgramState();
    startup_test::UseExecutable("Veltrane");
    // A fixed clock keeps time from depending on the machine; TearDown has to put the real one
    // back for tests that follow in the same process.
    plat::SetVirtualClock({2026, 4, 10, 14, 30, 0, 0});
    std::string error;
    // If this fails, gtest skips the test body but still runs TearDown, so win_ stays null and no
    // case uses it.
    ASSERT_TRUE(CreateMainWindow(&error)) << error;
    win_ = MainWindow();
  }
  void TearDown() override {
    // SetFormPosition leaves this timer running, so it is stopped before the window goes away.
    GpsTimer().SetEnabled(false);
    DestroyMainWindow();
    plat::SetRealClock();
    plat::SetExePathOverride("");
    startup_test::ResetProgramState();
  }
  // SDL copies the event into its queue, so passing the address of the by-value parameter is
  // enough.
  void Push(SDL_Event e) { SDL_PushEvent(&e); }
  SDL_Event Wheel(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.windowID = win_->Id();
    // Both the whole and the precise count carry the same number, so it does not matter which of
    // the two a reader of the event takes.
    e.wheel.y = notches;
    e.wheel.preciseY = float(notches);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
  }
  SDL_Event KeyDown() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = win_->Id();
    e.key.keysym.sym = SDLK_a;
    return e;
  }

  // As a member it is built before SetUp and removed after TearDown, so the log and font files the
  // program handles in its working folder stay readable for the whole test.
  vt_test::TempFolder dir_{/*enter=*/true};
  // Borrowed from the program: DestroyMainWindow in TearDown ends its use.
  plat::Window* win_ = nullptr;
};

// The square's side is the longer edge, and 40% of the difference hangs over at the left or below.
// For 1000 x 600 the difference is 400, so y is -160; for 1003 x 1000 it is 3, and 1.2 rounds to
// 1, giving -1.
TEST(ViewportTest, SquareOverhangsFortyPercentLeftOrBelow) {
  struct Case {
    const char* name;
    int w, h;
    Viewport v;
  } cases[] = {
      {"wide", 1000, 600, {0, -160, 1000, 1000}},
      {"tall", 600, 1000, {-160, 0, 1000, 1000}},
      {"square", 700, 700, {0, 0, 700, 700}},
      {"odd overhang rounds to nearest", 1003, 1000, {0, -1, 1003, 1003}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(SquareViewport(c.w, c.h), c.v);
  }
}

TEST_F(MainWindowTest, ResizeSetsTheViewportAndPlacesTheInfoLine) {
  win_->Move(0, 0, plat::PixelsToTwips(1000), plat::PixelsToTwips(600));
  // glGetIntegerv below reads whichever context is current, so this window's must be current
  // before the viewport is set and read.
  ASSERT_TRUE(win_->MakeCurrent());
  Form_Resize();
  GLint vp[4] = {};
  glGetIntegerv(GL_VIEWPORT, vp);
  EXPECT_EQ(vp[0], 0);
  EXPECT_EQ(vp[1], -160);
  EXPECT_EQ(vp[2], 1000);
  EXPECT_EQ(vp[3], 1000);
  EXPECT_EQ(InfoText.top, 600 - InfoText.height);
  EXPECT_EQ(InfoText.left, 5);
  // The list is compared whole and in order, and before the second Form_Resize below can add to
  // the log.
  EXPECT_EQ(startup_test::LogMessages(dir_.read("Veltrane.log")),
            (std::vector<std::string>{"resizing form", "resizing form  0", "resizing form done"}));

  win_->SetState(plat::WindowState::Minimised);
  // A marker value: a layout pass would overwrite it with the client height less the text's
  // height, as checked above.
  InfoText.top = 1;
  Form_Resize();
  EXPECT_EQ(InfoText.top, 1) << "a minimised window keeps its layout";
}

// The record holds twips, 15 to a pixel: 13500 x 10500 gives 900 x 700, and Left 3000 with Top
// 1500 gives 200, 100. Where a row expects 10 or 20, that coordinate was left as the Move in the
// loop set it. ScreenSelect 4500 moves only the left edge, to 300. CircleStep is held to 0..16, so
// -3 becomes 0 and 17 becomes 16.
TEST_F(MainWindowTest, PlacementFollowsTheSettings) {
  struct Case {
    const char* name;
    int16_t state, width, height;
    int32_t top, left, screenSelect;
    int16_t circleStep;
    int expectState, expectLeftPx, expectTopPx, expectWidthPx, expectHeightPx;
    int16_t expectCircleStep;
  } cases[] = {
      {"normal: size and place from the record", 0, 13500, 10500, 1500, 3000, 0, 5, 0, 200, 100,
       900, 700, 5},
      {"normal: a place on no display is not taken", 0, 13500, 10500, 1500, -3000000, 0, 5, 0, 10,
       20, 900, 700, 5},
      {"small size from the record: the smallest readable window", 0, 9000, 6000, 0, 0, 0, -3, 0, 0,
       0, 800, 600, 0},
      {"a caption bar's size from the record: the smallest readable window", 0, 15, 15, 0, 0, 0, -3,
       0, 0, 0, 800, 600, 0},
      {"maximised without a top edge ignores Left", 2, 9000, 6000, 0, 3000, 0, 17, 2, 10, 20, -1,
       -1, 16},
      {"maximised with a top edge goes there first", 2, 9000, 6000, 1500, 3000, 0, 0, 2, 200, 100,
       -1, -1, 0},
      {"maximised on the selected screen", 2, 9000, 6000, 0, 0, 4500, 0, 2, 300, 20, -1, -1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The row before may have left the window maximised; it has to be normal again for the Move to
    // give a known starting place.
    win_->SetState(plat::WindowState::Normal);
    win_->Move(plat::PixelsToTwips(10), plat::PixelsToTwips(20), 3000, 3000);
    // Switched off in each row, so that finding it enabled at the end proves this call of
    // SetFormPosition started it.
    GpsTimer().SetEnabled(false);
    Settings = SettingsRecord{};
    Settings.WindowState = c.state;
    Settings.WindowWidth = c.width;
    Settings.WindowHeight = c.height;
    Settings.Top = c.top;
    Settings.Left = c.left;
    Settings.CircleStep = c.circleStep;
    ScreenSelect = c.screenSelect;
    SetFormPosition();
    EXPECT_EQ(MainWindowState(), c.expectState);
    EXPECT_EQ(win_->LeftTwips(), plat::PixelsToTwips(c.expectLeftPx));
    EXPECT_EQ(win_->TopTwips(), plat::PixelsToTwips(c.expectTopPx));
    // A width of -1 marks the maximised rows, whose size depends on the display and is not
    // checked.
    if (c.expectWidthPx > 0) {
      EXPECT_EQ(win_->ClientWidth(), c.expectWidthPx);
      EXPECT_EQ(win_->ClientHeight(), c.expectHeightPx);
    }
    EXPECT_EQ(Settings.CircleStep, c.expectCircleStep);
    EXPECT_TRUE(GpsTimer().Enabled()) << "the main cycle starts here";
  }
  HostParented = false;
}

// Below 800 x 600 pixels the page captions would be under 8 pixels high: the
// user cannot size the window smaller; a host window that holds the program
// sizes it as the host likes.
TEST_F(MainWindowTest, TheUserCannotSizeTheWindowBelowTheReadableSize) {
  struct Case {
    const char* name;
    bool inHost;
    int expectWidthPx, expectHeightPx;
  } cases[] = {
      {"own window", false, 800, 600},
      {"in a host window", true, 600, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    win_->SetState(plat::WindowState::Normal);
    // 15000 twips are 1000 pixels, well above the minimum, so the record itself is not what
    // triggers the limit; the Move after it asks for the smaller size.
    Settings = SettingsRecord{};
    Settings.WindowWidth = 15000;
    Settings.WindowHeight = 15000;
    HostParented = c.inHost;
    SetFormPosition();
    win_->Move(0, 0, plat::PixelsToTwips(600), plat::PixelsToTwips(c.inHost ? 1000 : 400));
    plat::PumpEventsOnce();
    EXPECT_EQ(win_->ClientWidth(), c.expectWidthPx);
    EXPECT_EQ(win_->ClientHeight(), c.expectHeightPx);
    // All rows share one window, so the limit is lifted here to keep one row's minimum from
    // holding in the next.
    win_->SetMinimumClientSize(0, 0);
  }
  HostParented = false;
}

// Plain arithmetic, no window needed. On the second screen the left edge is 1920 + (1920 - 1024) /
// 2 = 2368 and the top (1080 - 768) / 2 = 156. A display smaller than 1024 x 768 is filled from
// its own origin.
TEST(FirstRunWindowTest, CentredAtUsableSizeWithinTheDisplay) {
  struct Case {
    const char* name;
    DisplayRect display, window;
  } cases[] = {
      {"usual screen", {0, 0, 1280, 1024}, {128, 128, 1024, 768}},
      {"second screen to the right", {1920, 0, 1920, 1080}, {2368, 156, 1024, 768}},
      {"screen exactly the size", {0, 0, 1024, 768}, {0, 0, 1024, 768}},
      {"smaller screen: filled", {0, 0, 800, 600}, {0, 0, 800, 600}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FirstRunWindow(c.display), c.window);
  }
}

TEST_F(MainWindowTest, FreshRecordOpensTheFirstRunWindowOnItsDisplay) {
  // A fresh record holds no size (0 x 0 twips); half a size is no size.
  struct Case {
    const char* name;
    int16_t width, height;
  } cases[] = {{"no size", 0, 0}, {"no height", 9000, 0}, {"negative width", -15, 6000}};
  int dx = 0, dy = 0, dw = 0, dh = 0;
  ASSERT_TRUE(plat::DisplayBounds(0, &dx, &dy, &dw, &dh));
  // Worked out from the real bounds of display 0, so the test holds whatever size the video driver
  // reports.
  DisplayRect want = FirstRunWindow({dx, dy, dw, dh});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    win_->SetState(plat::WindowState::Normal);
    // Starts away from the display's corner at 200 x 200 pixels, so the expected place and size
    // can't be left over from the row before.
    win_->Move(plat::PixelsToTwips(dx + 10), plat::PixelsToTwips(dy + 20), 3000, 3000);
    Settings = SettingsRecord{};
    Settings.WindowWidth = c.width;
    Settings.WindowHeight = c.height;
    SetFormPosition();
    EXPECT_EQ(MainWindowState(), 0);
    EXPECT_EQ(win_->ClientWidth(), want.width);
    EXPECT_EQ(win_->ClientHeight(), want.height);
    EXPECT_EQ(win_->LeftTwips(), plat::PixelsToTwips(want.x));
    EXPECT_EQ(win_->TopTwips(), plat::PixelsToTwips(want.y));
  }
}

// Going on top needs both the argument and the setting; coming off needs only the argument, as the
// last call shows with the setting still true.
TEST_F(MainWindowTest, TopMostOnlyWhenTheSettingsAskForIt) {
  Settings.Topmost = false;
  SetTopMost(true);
  EXPECT_FALSE(win_->TopMost());
  Settings.Topmost = true;
  SetTopMost(true);
  EXPECT_TRUE(win_->TopMost());
  SetTopMost(false);
  EXPECT_FALSE(win_->TopMost());
}

// TitleHide is the reverse of the window's frame, and each toggle must change the two together.
TEST_F(MainWindowTest, CaptionToggleTwiceRestoresFrameAndFlag) {
  ASSERT_TRUE(win_->Borders());
  ToggleTitleBar();
  EXPECT_FALSE(win_->Borders());
  EXPECT_TRUE(Settings.TitleHide);
  ToggleTitleBar();
  EXPECT_TRUE(win_->Borders());
  EXPECT_FALSE(Settings.TitleHide);
}

TEST_F(MainWindowTest, FontCheckFindsTheDisplayFace) {
  // The display face is supplied by the font layer here (an installed
  // substitute), so only the first line is logged and nothing is installed.
  if (!FontFaceAvailable("duvad")) GTEST_SKIP() << "no display font on this machine";
  CheckFont();
  EXPECT_EQ(startup_test::LogMessages(dir_.read("Veltrane.log")),
            std::vector<std::string>{"font installed"});
  EXPECT_EQ(PrivateFontFile, "");
  // A made-up name must be refused; otherwise the check would accept the fallback face for
  // anything and prove nothing.
  EXPECT_FALSE(FontFaceAvailable("no such face at all"));
}

TEST_F(MainWindowTest, FontCheckTakesTheShippedDisplayFontFirst) {
  // The working folder's duvad.ttf (the shipped one) is used even where the
  // system supplies a face of that name, so the map looks the same everywhere.
  ASSERT_TRUE(plat::CopyFileComplete(std::string(VT_SOURCE_DIR) + "/data/duvad.ttf",
                                     dir_.at("duvad.ttf")));
  CheckFont();
  EXPECT_EQ(PrivateFontFile, "pfd.dat");
  // Starts as true so that the false expected below must have been written by ResolveFontFile.
  bool fellBack = true;
  EXPECT_EQ(plat::ResolveFontFile("duvad", &fellBack), plat::ResolvePath("pfd.dat"));
  EXPECT_FALSE(fellBack);
}

// ownWheel counts what reaches the window's own handler: 1 before the hook, still 1 while hooked,
// 2 after unhooking, and 3 after a further HookWheel, which does nothing because WheelHooked is
// still set.
TEST_F(MainWindowTest, WheelHookTakesOnlyTheWheel) {
  int ownWheel = 0, ownKeys = 0;
  plat::InputHandlers h;
  h.wheel = [&](int32_t, int32_t) { ++ownWheel; };
  h.keyDown = [&](int, int) { ++ownKeys; };
  win_->SetHandlers(h);

  Push(Wheel(1));
  plat::PumpEventsOnce();
  EXPECT_EQ(ownWheel, 1) << "before the hook the window has the wheel";

  HookWheel(MainWindowHandle());
  EXPECT_TRUE(WheelHooked);
  EXPECT_EQ(HookedWnd, MainWindowHandle());
  HookWheel(MainWindowHandle());  // a second call changes nothing
  Push(Wheel(1));
  // Queued behind the wheel event and handled in the same pump, which shows that the hook drops
  // one message without holding up the next.
  Push(KeyDown());
  plat::PumpEventsOnce();
  EXPECT_EQ(ownWheel, 1) << "the hooked wheel message is not passed on";
  EXPECT_EQ(ownKeys, 1) << "other messages reach the window unchanged";

  UnhookWheel();
  EXPECT_TRUE(WheelHooked) << "stays set: the hook is installed at most once per run";
  Push(Wheel(-1));
  plat::PumpEventsOnce();
  EXPECT_EQ(ownWheel, 2);
  HookWheel(MainWindowHandle());
  Push(Wheel(1));
  plat::PumpEventsOnce();
  EXPECT_EQ(ownWheel, 3) << "not hooked again";
}

// The comparison is case-sensitive: only the exact spellings "veltrane" and "zqinstr" go unhooked
// among these rows.
TEST_F(MainWindowTest, WheelHookFollowsTheExactExecutableName) {
  struct Case {
    const char* name;
    const char* exe;
    bool hooked;
  } cases[] = {
      {"capitalised program name is hooked", "Veltrane", true},
      {"all lower case is not", "veltrane", false},
      {"zqinstr is not", "zqinstr", false},
      {"other case of zqinstr is", "ZqInstr", true},
      {"instructor edition", "zqInst", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // UnhookWheel leaves this flag set, so it is cleared by hand; otherwise every row after the
    // first would find it true and HookWheel would do nothing.
    WheelHooked = false;
    HookedWnd = 0;
    // Must come before HookWheel, which decides by the executable's name at the time of the call.
    startup_test::UseExecutable(c.exe);
    HookWheel(MainWindowHandle());
    EXPECT_EQ(WheelHooked, c.hooked);
    UnhookWheel();
  }
}

TEST_F(MainWindowTest, UnhookWithoutHookLeavesEventsPending) {
  Push(KeyDown());
  UnhookWheel();
  SDL_PumpEvents();
  // Peeking with no buffer counts the matching events and leaves them queued; a count of 1 means
  // UnhookWheel did not consume the key.
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1);
  // SDL's queue is shared by the whole process, so the key is cleared out before another test
  // pumps events.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

}  // namespace
