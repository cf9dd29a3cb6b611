// The command bar: captions per edition, hover zones, clicks and buttons,
// the auto-hide slide and the link word. The bar lies at depth -350 with
// no offset, so one client pixel is one bar unit (x = MouseX - 350, y =
// 350 - MouseY).
#include "app/ui/command_bar.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/hold_state.h"
#include "app/core/settings_state.h"
#include "app/core/sim_status_state.h"
#include "app/core/startup_state.h"
#include "app/ui/steering_state.h"
#include "app/core/map_frame_state.h"
#include "app/ui/dialog_open.h"
#include "app/gfx/menu_state.h"
#include "app/ui/mouse_state.h"
#include "platform/outline_font.h"
#include "tests/support/gl_harness.h"
#include "tests/ui/dialog_fixture.h"

namespace {

class CommandBar : public uitest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    LogoDone = true;
    CommandView = true;
    CommandX = CommandY = 0;
    CommandZ = -350;
    Settings.FontSize = 1;
    Settings.Zoom = -200;
  }
  static void BarFrame() {
    TextTraceLog.clear();
    CommandProc();
  }
  // A press on the bar as the mouse handler hands it over.
  static void Click(float x, float y) {
    PointAt(x, y);
    BarFrame();
    MenuClick = CommandHover != 0 || MenuOpen;
    CommandHover = 0;
    BarFrame();
  }
  static float SlotX(int i) { return 28.0f * i - 334; }
};

TEST_F(CommandBar, CaptionsPerEdition) {
  using Tail = std::vector<std::string>;
  struct Case {
    const char* name;
    bool instructor, fullScreen, disableMenu;
    Tail slots19to24;
  } cases[] = {
      {"map edition", false, false, false, {"A/P", "FIND", "MENU", "PLOT", "MIN", "EXIT"}},
      {"map edition, menu disabled",
       false,
       false,
       true,
       {"A/P", "FIND", "MENU", "PLOT", "MIN", "EXIT"}},
      {"instructor, windowed", true, false, false, {"A/P", "FIND", "PLOT", "INST", "HELP", "MENU"}},
      {"instructor, menu disabled", true, false, true, {"A/P", "FIND", "PLOT", "INST", "HELP", ""}},
      {"instructor, full screen", true, true, false, {"A/P", "FIND", "PLOT", "", "HELP", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InstructorStation = InstructorProgram = c.instructor;
    FullScreenMode = c.fullScreen;
    DisableMenu = c.disableMenu;
    BuildCommandCaptions();
    EXPECT_EQ(CommandCaptions[1], "ZOOM+");
    EXPECT_EQ(CommandCaptions[18], "INFO");
    EXPECT_EQ(Tail(CommandCaptions.begin() + 19, CommandCaptions.begin() + 25), c.slots19to24);
    for (int i = 25; i <= kCommandSlots; ++i) EXPECT_EQ(CommandCaptions[i], "");
  }
}

TEST_F(CommandBar, HoverZones) {
  // Cell i spans 28i - 350 .. 28i - 323; its hover zone is 16 units right
  // of the cell's left edge, +-10.
  struct Case {
    const char* name;
    float x, y;
    int16_t hover;
  } cases[] = {
      {"slot 1 centre", SlotX(1), -7, 1},
      {"left part of cell 1", -320, -7, 0},
      {"right end of cell 1", -296.5f, -7, 1},
      {"between zones", -292, -7, 0},
      {"slot 24", SlotX(24), -7, 24},
      {"slot 30, right of the bar", SlotX(30), -7, 30},
      {"top of the row", SlotX(3), 2.5f, 3},
      {"above the row", SlotX(3), 3.5f, 0},
      {"bottom of the row", SlotX(3), -16.5f, 3},
      {"below the row", SlotX(3), -17.5f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandHover = 0;
    // The pointer at bar height 0 and the bar moved so that it is at c.y.
    MouseX = c.x + 350;
    MouseY = 350;
    CommandY = -c.y;
    BarFrame();
    EXPECT_EQ(CommandHover, c.hover);
  }
}

TEST_F(CommandBar, NothingReactsWhileAListIsShown) {
  AutohideCommand = true;
  OpenMessageList("PLOT DISPLAY", "ON&OFF&");
  PointAt(SlotX(1), 100);
  MenuClick = true;
  CommandHover = 0;
  BarFrame();
  EXPECT_EQ(CommandHover, 0);
  EXPECT_EQ(CommandSlide, 0);
  EXPECT_EQ(Settings.Zoom, -200);
}

TEST_F(CommandBar, OnePressRunsOneButton) {
  Click(SlotX(1), -7);  // ZOOM+
  EXPECT_NEAR(Settings.Zoom, -180, 1e-9);
  EXPECT_FALSE(MenuClick);
  BarFrame();  // the next frame without a press does nothing
  EXPECT_NEAR(Settings.Zoom, -180, 1e-9);
  // An empty slot closes the options menu.
  InstructorStation = true;
  MenuOpen = true;
  Click(SlotX(30), -7);
  EXPECT_FALSE(MenuOpen);
  // Off the row the pending click is dropped.
  MenuClick = true;
  PointAt(SlotX(1), 100);
  BarFrame();
  EXPECT_FALSE(MenuClick);
}

TEST_F(CommandBar, FontStepsReachTwoThenWrap) {
  // Counted in tenths: 2.0 is reached (a single-precision sum overshoots it).
  for (int i = 1; i <= 10; ++i) CommandButton("FONT+");
  EXPECT_FLOAT_EQ(Settings.FontSize, 2.0f);
  CommandButton("FONT+");
  EXPECT_FLOAT_EQ(Settings.FontSize, 0.6f);
  Settings.FontSize = 0.7f;
  CommandButton("FONT-");
  EXPECT_FLOAT_EQ(Settings.FontSize, 0.6f);
  CommandButton("font- ");  // trimmed and upper-cased first
  EXPECT_FLOAT_EQ(Settings.FontSize, 0.6f);
}

TEST_F(CommandBar, Buttons) {
  CommandButton("VOR");
  EXPECT_TRUE(Settings.ShowVOR);
  EXPECT_TRUE(CommandCaptionLit("VOR"));
  CommandButton("PLAN");
  EXPECT_TRUE(CommandCaptionLit("PLAN"));
  CommandButton("ZOOM-");
  EXPECT_NEAR(Settings.Zoom, -200 / 0.9, 1e-9);

  CommandButton("A/P");
  EXPECT_TRUE(SteerArmed);
  EXPECT_TRUE(SteerWaiting);
  CommandButton("A/P");
  EXPECT_FALSE(SteerArmed);

  CommandButton("FIND");
  EXPECT_TRUE(EntryOpen);
  EXPECT_EQ(EntryCommand, "FIND");
  EXPECT_EQ(EntryPrompt, "FIND NAVAID/AIRPORT");
  EXPECT_EQ(EntryMaxLen, 10);

  CommandButton("PLOT");
  EXPECT_EQ(MessageId, "PLOT DISPLAY");
  EXPECT_EQ(MessageList[0], "ON&OFF&RESET&LINES&DOTS&");

  DisableExit = true;
  MessageActive = false;
  CommandButton("EXIT");
  EXPECT_EQ(StatusText, "EXIT DISABLED");
  EXPECT_FALSE(MessageActive);
  DisableExit = false;
  MouseButtonDown = true;
  CommandButton("EXIT");
  EXPECT_EQ(MessageId, "SHUTDOWN SIM");
  EXPECT_FALSE(MouseButtonDown);
}

TEST_F(CommandBar, MenuButton) {
  InstructorVisible = true;
  MenuName = "FIND";
  CommandButton("MENU");
  EXPECT_FALSE(InstructorVisible);
  EXPECT_TRUE(MenuOpen);
  EXPECT_EQ(MenuName, "");
  CommandButton("MENU");
  EXPECT_FALSE(MenuOpen);
  DisableMenu = true;
  CommandButton("MENU");
  EXPECT_FALSE(MenuOpen);
  EXPECT_EQ(StatusText, "MENU DISABLED");
}

TEST_F(CommandBar, AutoHideSlide) {
  AutohideCommand = true;
  PointAt(0, 50);
  BarFrame();
  EXPECT_FLOAT_EQ(CommandSlide, 6);  // (150 - 0) / 25
  BarFrame();
  EXPECT_FLOAT_EQ(CommandSlide, 6 + 144.0f / 25);
  PointAt(0, 10);  // at height 10 it comes back by a quarter
  const float s = CommandSlide;
  BarFrame();
  EXPECT_FLOAT_EQ(CommandSlide, s - s / 4);
}

// The word says the hold the MAIN page's hold buttons show: the one read
// from the simulator, or a press on its way before it is read back.
TEST_F(CommandBar, LinkWord) {
  Settings.ShowInfo = true;
  struct Case {
    const char* name;
    bool linked;
    double pause;     // the simulator's pause state, as read
    int16_t pressed;  // a hold button pressed since (its bit), 0 none
    std::vector<std::string> words;
  } cases[] = {
      {"link down", false, 0, 0, {"NOT CONNECTED"}},
      {"running", true, 0, 0, {}},
      {"flight freeze", true, 8, 0, {"FLIGHT FREEZE"}},
      {"freeze", true, 2, 0, {"FREEZE"}},
      {"slew", true, 1, 0, {"SLEW"}},
      {"FREEZE pressed, read running yet", true, 0, kHoldPaused, {"FREEZE"}},
      {"FREEZE pressed to let go, read paused yet", true, 2, kHoldPaused, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreezeFlags = FreezeFlagsSent = 0;  // no hold kept, nothing on its way
    HoldExpected = -1;
    FsConnected = c.linked;
    SimPauseState = c.pause;
    ReadHoldStep();
    if (c.pressed) {
      ASSERT_TRUE(PressHold(c.pressed, "FREEZE"));
    }
    BarFrame();
    std::vector<std::string> words;
    for (const auto& e : TextTraceLog)
      if (e.proc == "glColText" && e.size == 15) words.push_back(e.text);
    EXPECT_EQ(words, c.words);
  }
  InstructorVisible = true;  // the pages hide it
  FsConnected = false;
  BarFrame();
  for (const auto& e : TextTraceLog) EXPECT_NE(e.text, "NOT CONNECTED");
}

// The bar's list (38) is compiled anew only when what it draws changes, and
// then draws what a compile from scratch draws. An empty list put in its
// place after each frame shows whether the next frame compiled it.
TEST_F(CommandBar, ListIsCompiledAgainOnlyWhenWhatItDrawsChanges) {
  constexpr GLuint kBarList = 38;
  // The captions in the display font, so that a lit caption draws green.
  plat::UseFontOutlines("duvad", 32, 170, 1032, 0, plat::GlyphFormat::kPolygons);
  plat::UseFontOutlines("duvad", 32, 170, 2032, 0, plat::GlyphFormat::kLines);
  TextTraceOn = false;  // the trace sees every caption, so it has the bar compiled every frame
  InstructorStation = InstructorProgram = true;
  const auto drawn = [this] {
    return gl().CaptureFeedback([] {
      glLoadIdentity();
      glTranslated(0, 0, -350);
      glCallList(kBarList);
    });
  };
  const auto same = [](const std::vector<vt::test::FeedbackItem>& a,
                       const std::vector<vt::test::FeedbackItem>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i].kind != b[i].kind || a[i].v.size() != b[i].v.size()) return false;
      for (size_t k = 0; k < a[i].v.size(); ++k) {
        const auto &p = a[i].v[k], &q = b[i].v[k];
        if (p.x != q.x || p.y != q.y || p.color.r != q.color.r || p.color.g != q.color.g ||
            p.color.b != q.color.b || p.color.a != q.color.a)
          return false;
      }
    }
    return true;
  };
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  const std::vector<Change> changes = {
      {"the pointer onto slot 3", [] { PointAt(SlotX(3), -7); }},
      {"the pointer on to slot 4", [] { PointAt(SlotX(4), -7); }},
      {"the pointer off the bar", [] { PointAt(SlotX(4), 100); }},
      {"a layer lit", [] { Settings.ShowVOR = true; }},
      {"the instructor pages shown, INST lit", [] { InstructorVisible = true; }},
      {"full screen, other captions", [] { FullScreenMode = true; }},
      {"the window resized", [] { ClientWidth = ClientHeight = 900; }},
      {"a white background", [] { BackGroundWhite = true; }},
      {"font smoothing", [] { Settings.FontSmooth = 1; }},
      {"a caption hidden by the settings", [] { InhibitMenus = "HELP"; }},
      {"the list deleted, as a click does", [] { glDeleteLists(kBarList, 1); }},
  };
  PointAt(SlotX(1), 100);
  BarFrame();
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    glNewList(kBarList, GL_COMPILE);
    glEndList();
    BarFrame();
    EXPECT_TRUE(drawn().empty()) << "an idle frame compiled the bar";
    c.apply();
    BarFrame();
    ASSERT_FALSE(drawn().empty()) << "the change left the bar as it was";
    BarFrame();  // full screen places the pointer by the last frame's copies
    const auto got = drawn();
    CommandBarListKey = 0;  // compiled anew whatever it holds
    BarFrame();
    EXPECT_TRUE(same(got, drawn()));
  }
}

}  // namespace
