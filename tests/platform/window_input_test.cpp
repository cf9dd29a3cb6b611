// The window and the event loop on SDL's offscreen driver: events are
// pushed into SDL's queue as the window system would deliver them, and the
// handlers must see them in the program's terms.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/input_map.h"
#include "platform/message_box.h"
#include "platform/window.h"
#include "platform/shell.h"
#include "platform/codepage.h"
#include "app/gfx/gfx_state.h"
#include "tests/support/sdl_events.h"

namespace {

using V = std::vector<std::string>;

// Drives a real window through synthetic SDL events and compares what its handlers report with
// Windows conventions: virtual-key codes, shift masks, Windows-1252 characters, twips and wheel
// words. The fixture's handlers write each call as a line into log; Key, Text, Button and Wheel
// just queue events, and Pump delivers them and hands back the lines since the last pump. Time
// comes from the virtual clock, so double-click gaps are exact. The plain tests after it check the
// key table, message boxes, file opening and code-page conversion without a window.
class WindowTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The last argument 0 keeps a driver already set in the environment, so the same tests can run
    // on another one.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    plat::SetVirtualClock({2026, 6, 1, 12, 0, 0, 0});
    plat::WindowOptions o;
    o.caption = "Brelune Veltrane - Build 7 \xb0";
    o.leftTwips = 1500;
    o.topTwips = 750;
    o.widthTwips = 9000;
    o.heightTwips = 6000;
    std::string error;
    window = plat::Window::Create(o, &error);
    // A fatal failure here skips the test body but TearDown still runs, where resetting a null
    // window does nothing.
    ASSERT_NE(window, nullptr) << error;
    plat::InputHandlers h;
    // The handlers capture the fixture, so the window must not outlive it; TearDown destroys the
    // window first.
    h.keyDown = [this](int k, int s) { Log("down " + std::to_string(k) + "/" + std::to_string(s)); };
    h.keyUp = [this](int k, int s) { Log("up " + std::to_string(k) + "/" + std::to_string(s)); };
    h.keyPress = [this](int c) { Log("char " + std::to_string(c)); };
    h.mouseDown = [this](int b, int s, float x, float y) { Log(Mouse("press", b, s, x, y)); };
    h.mouseUp = [this](int b, int s, float x, float y) { Log(Mouse("release", b, s, x, y)); };
    h.mouseMove = [this](int b, int s, float x, float y) { Log(Mouse("move", b, s, x, y)); };
    h.dblClick = [this] { Log("dblclick"); };
    h.wheel = [this](int32_t, int32_t w) { Log("wheel " + std::to_string(w)); };
    window->SetHandlers(h);
    plat::PumpEventsOnce();  // what creating the window queued
    log.clear();
  }
  void TearDown() override {
    window.reset();
    // The clock is shared by the whole process, so a later test would otherwise go on with frozen
    // time.
    plat::SetRealClock();
  }
  void Log(const std::string& s) { log.push_back(s); }
  // Coordinates are cut to whole pixels, which keeps the expected lines free of float formatting.
  static std::string Mouse(const char* what, int b, int s, float x, float y) {
    return std::string(what) + " " + std::to_string(b) + "/" + std::to_string(s) + " " +
           std::to_string(int(x)) + "," + std::to_string(int(y));
  }

  void Key(bool down, SDL_Keycode sym, Uint16 mod) { vt_test::PushKey(window->Id(), down, sym, mod); }
  void Text(const char* utf8) { vt_test::PushText(window->Id(), utf8); }
  void Button(bool down, Uint8 button, int x, int y) {
    vt_test::PushButton(window->Id(), down, button, x, y);
  }
  void Wheel(float notches) { vt_test::PushWheel(window->Id(), notches); }
  // Empties the log after copying it, so each expectation covers just the events queued since the
  // previous pump.
  V Pump() {
    plat::PumpEventsOnce();
    V out = log;
    log.clear();
    return out;
  }

  std::unique_ptr<plat::Window> window;
  V log;
};

// In "down 88/5" the first number is the virtual key and the second the mask: shift 1, ctrl 2, alt
// 4, so 5 is alt with shift and 6 is the ctrl+alt that AltGr stands for.
TEST_F(WindowTest, KeysBecomeVirtualKeysShiftMasksAndCharacters) {
  struct Case {
    const char* name;
    std::function<void(WindowTest&)> send;
    V expect;
  } cases[] = {
      {"letter with its typed character",
       [](WindowTest& t) {
         t.Key(true, SDLK_n, 0);
         t.Text("n");
         t.Key(false, SDLK_n, 0);
       },
       V{"down 78/0", "char 110", "up 78/0"}},
      {"shift press reports its own bit",
       [](WindowTest& t) {
         // The event carries no modifier, yet the press must report 1: the key's own bit is added
         // on the way down and is gone again on release.
         t.Key(true, SDLK_LSHIFT, 0);
         t.Key(false, SDLK_LSHIFT, 0);
       },
       V{"down 16/1", "up 16/0"}},
      {"ctrl+letter gives 1-26 and no typed text",
       [](WindowTest& t) {
         // P is 80, and 80 - 64 gives the control character 16. The text event that follows must
         // be swallowed, or the handler would see a second character.
         t.Key(true, SDLK_p, KMOD_LCTRL);
         t.Text("p");
       },
       V{"down 80/2", "char 16"}},
      {"alt combinations type nothing",
       [](WindowTest& t) {
         t.Key(true, SDLK_x, KMOD_LALT | KMOD_LSHIFT);
         t.Text("X");
       },
       V{"down 88/5"}},
      {"AltGr counts as ctrl+alt and types its character",
       [](WindowTest& t) {
         t.Key(true, SDLK_q, KMOD_MODE);
         t.Text("@");
       },
       V{"down 81/6", "char 64"}},
      {"control keys give their characters",
       [](WindowTest& t) {
         // No text events are pushed here, so these characters have to come from the key presses
         // themselves; shift leaves Tab's 9 unchanged.
         t.Key(true, SDLK_RETURN, 0);
         t.Key(true, SDLK_ESCAPE, 0);
         t.Key(true, SDLK_BACKSPACE, 0);
         t.Key(true, SDLK_TAB, KMOD_SHIFT);
       },
       V{"down 13/0", "char 13", "down 27/0", "char 27", "down 8/0", "char 8", "down 9/1",
         "char 9"}},
      {"text in Windows-1252; others dropped",
       [](WindowTest& t) {
         t.Key(true, SDLK_e, 0);
         // é becomes byte 0xE9 (233) and € byte 0x80 (128). The third character has no byte and
         // gives no call at all, unlike Utf8ToCp1252, which puts a question mark.
         t.Text("\xc3\xa9\xe2\x82\xac\xe4\xb8\xad");  // é € and a CJK character
       },
       V{"down 69/0", "char 233", "char 128"}},
      {"keypad follows NumLock",
       [](WindowTest& t) {
         // With NumLock the 8 key is 104, the keypad digit; without it 38, the up arrow. The
         // period key likewise becomes 46, Delete, while Enter stays 13 and also types its
         // character.
         t.Key(true, SDLK_KP_8, KMOD_NUM);
         t.Key(true, SDLK_KP_8, 0);
         t.Key(true, SDLK_KP_PERIOD, 0);
         t.Key(true, SDLK_KP_ENTER, KMOD_NUM);
       },
       V{"down 104/0", "down 38/0", "down 46/0", "down 13/0", "char 13"}},
      {"unknown keys are not delivered",
       [](WindowTest& t) { t.Key(true, SDLK_AUDIOPLAY, 0); },
       V{}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.send(*this);
    EXPECT_EQ(Pump(), c.expect);
    Key(false, SDLK_UNKNOWN, 0);  // clear the remembered modifiers
    Pump();
  }
}

// Esc ends the program in some pages: a handler that closes its window
// must not be followed by calls into the closed one.
TEST_F(WindowTest, AHandlerMayCloseItsWindow) {
  plat::InputHandlers h;
  h.keyDown = [this](int, int) { window.reset(); };
  h.keyPress = [this](int c) { Log("char " + std::to_string(c)); };
  window->SetHandlers(h);
  // Both events are queued while the window exists, so the text event outlives its target. The
  // empty log shows that neither Esc's own character 27 nor the x reached keyPress after the
  // reset.
  Key(true, SDLK_ESCAPE, 0);
  Text("x");
  EXPECT_EQ(Pump(), V{});
  EXPECT_EQ(window, nullptr);
}

TEST(InputMap, VirtualKeyTable) {
  struct Case {
    const char* name;
    SDL_Keycode sym;
    int vk;
  } cases[] = {
      {"a", SDLK_a, 65},          {"z", SDLK_z, 90},         {"0", SDLK_0, 48},
      {"9", SDLK_9, 57},          {"F1", SDLK_F1, 112},      {"F12", SDLK_F12, 123},
      {"space", SDLK_SPACE, 32},  {"page up", SDLK_PAGEUP, 33}, {"left", SDLK_LEFT, 37},
      {"down", SDLK_DOWN, 40},    {"insert", SDLK_INSERT, 45}, {"delete", SDLK_DELETE, 46},
      {"pause", SDLK_PAUSE, 19},  {"equals", SDLK_EQUALS, 187}, {"comma", SDLK_COMMA, 188},
      {"minus", SDLK_MINUS, 189}, {"period", SDLK_PERIOD, 190}, {"kp *", SDLK_KP_MULTIPLY, 106},
      {"kp +", SDLK_KP_PLUS, 107}, {"kp -", SDLK_KP_MINUS, 109}, {"kp /", SDLK_KP_DIVIDE, 111},
      {"right ctrl", SDLK_RCTRL, 17}, {"right alt", SDLK_RALT, 18},
  };
  // Letters map to their capital's code, so a gives 65, and function keys count up from F1 at 112,
  // so F12 is 123. Right ctrl and right alt give the codes that serve for either side.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plat::VirtualKeyFromSdl(c.sym, 0), c.vk);
  }
}

// Letters and digits follow the layout's symbol; keys whose symbol has no
// code (a non-Latin letter, the digit row of a French layout) take the code
// of their position, as Windows gives them.
TEST(InputMap, KeysOfOtherLayouts) {
  struct Case {
    const char* name;
    SDL_Keycode sym;
    SDL_Scancode scan;
    int vk;
  } cases[] = {
      {"French A key types a", SDLK_a, SDL_SCANCODE_Q, 'A'},
      {"French 1 key types &", SDLK_AMPERSAND, SDL_SCANCODE_1, '1'},
      {"French 0 key types a-grave", 0xE0, SDL_SCANCODE_0, '0'},
      {"Cyrillic letter on the F key", 0x0430, SDL_SCANCODE_F, 'F'},
      {"French comma key keeps its own code", SDLK_COMMA, SDL_SCANCODE_M, 188},
      {"unknown symbol on an unknown key", 0x0430, SDL_SCANCODE_LANG1, 0},
  };
  // The symbol wins where it has a code: a on the Q position gives 'A', and a comma on the M
  // position gives 188, not 'M'. Position decides just for the symbols without one, and 0 means
  // neither helped.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plat::VirtualKeyFromSdl(c.sym, 0, c.scan), c.vk);
  }
}

TEST_F(WindowTest, ButtonsDoubleClicksAndWheel) {
  Button(true, SDL_BUTTON_RIGHT, 100, 50);
  Button(false, SDL_BUTTON_RIGHT, 100, 50);
  plat::AdvanceVirtualMs(300);
  Button(true, SDL_BUTTON_RIGHT, 101, 51);  // second press: the double click
  Button(false, SDL_BUTTON_RIGHT, 101, 51);
  // It follows at once on the same spot, yet must be a plain press: the press that completed a
  // double click does not also begin another.
  Button(true, SDL_BUTTON_RIGHT, 101, 51);  // a third press starts anew
  EXPECT_EQ(Pump(), (V{"press 2/0 100,50", "release 2/0 100,50", "dblclick",
                       "release 2/0 101,51", "press 2/0 101,51"}));
  Button(false, SDL_BUTTON_RIGHT, 101, 51);
  Pump();

  // The time limit is inclusive, 500 ms counting and 501 not. A shift of 3 pixels is too far,
  // while the one pixel each way above was accepted.
  struct Case {
    const char* name;
    uint32_t gapMs;
    Uint8 second;
    int dx;
    bool dbl;
  } cases[] = {
      {"within the interval", 500, SDL_BUTTON_LEFT, 0, true},
      {"too slow", 501, SDL_BUTTON_LEFT, 0, false},
      {"other button", 100, SDL_BUTTON_MIDDLE, 0, false},
      {"moved too far", 100, SDL_BUTTON_LEFT, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A long pause keeps the first press of this case from pairing with the last press of the case
    // before.
    plat::AdvanceVirtualMs(5000);
    Button(true, SDL_BUTTON_LEFT, 10, 10);
    Button(false, SDL_BUTTON_LEFT, 10, 10);
    Pump();
    plat::AdvanceVirtualMs(c.gapMs);
    Button(true, c.second, 10 + c.dx, 10);
    V got = Pump();
    // A second press arrives either as a press or as a double click, never as both.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0] == "dblclick", c.dbl) << got[0];
    // Releasing the button matters beyond the table too: a button still held would show up in the
    // low word of the wheel values below.
    Button(false, c.second, 10 + c.dx, 10);
    Pump();
  }

  // Wheel: 120 per notch in the high word, held keys in the low word.
  Wheel(1);
  Wheel(-1);
  Wheel(0.25f);
  // One notch is 120 * 65536 = 7864320 and a quarter notch 30 * 65536 = 1966080. With ctrl (8) and
  // the left button (1) held, the low word adds 9, giving 7864329.
  Key(true, SDLK_LCTRL, KMOD_LCTRL);
  Button(true, SDL_BUTTON_LEFT, 5, 5);
  Wheel(1);
  EXPECT_EQ(Pump(), (V{"wheel 7864320", "wheel -7864320", "wheel 1966080", "down 17/2",
                       "press 1/2 5,5", "wheel 7864329"}));
}

// A pixel is 15 twips here: 9000 twips wide makes 600 pixels, and the move to a height of 7500
// makes 500.
TEST_F(WindowTest, GeometryInTwipsCaptionStateAndReparent) {
  EXPECT_EQ(window->Caption(), "Brelune Veltrane - Build 7 \xb0");
  EXPECT_EQ(window->ClientWidth(), 600);
  EXPECT_EQ(window->ClientHeight(), 400);
  EXPECT_EQ(window->WidthTwips(), 9000);
  window->Move(3000, 1500, 15000, 7500);
  EXPECT_EQ(window->LeftTwips(), 3000);
  EXPECT_EQ(window->TopTwips(), 1500);
  EXPECT_EQ(window->WidthTwips(), 15000);
  EXPECT_EQ(window->ClientHeight(), 500);
  EXPECT_EQ(plat::TwipsToPixels(22), 1);  // nearest pixel
  EXPECT_EQ(plat::TwipsToPixels(7), 0);

  window->SetState(plat::WindowState::Maximised);
  EXPECT_EQ(window->State(), plat::WindowState::Maximised);
  window->SetState(plat::WindowState::Normal);
  EXPECT_EQ(window->State(), plat::WindowState::Normal);
  window->SetBorders(false);
  EXPECT_FALSE(window->Borders());
  window->SetBorders(true);
  EXPECT_TRUE(window->Borders());
  window->SetTopMost(true);
  EXPECT_TRUE(window->TopMost());

  std::string error;
  EXPECT_FALSE(window->ReparentInto(0x1A, &error));  // offscreen: not X11
  EXPECT_FALSE(error.empty());

  // Checked last, so the GL context must have survived the move, the state and border changes and
  // the refused reparenting.
  EXPECT_TRUE(window->HasGL());
  EXPECT_TRUE(window->MakeCurrent());
}

TEST(MessageBox, TheSinkRecordsTextsAndAnswers) {
  std::vector<plat::MessageBoxCall> calls;
  plat::SetMessageBoxSink([&](const plat::MessageBoxCall& c) {
    calls.push_back(c);
    // The answer depends on the style bits, so a yes/no question gets No and the rest OK. The
    // recorded styles are sums: 16 is the critical icon alone, 36 is yes/no (4) plus the question
    // icon (32).
    return c.style & plat::kMbYesNo ? plat::kIdNo : plat::kIdOk;
  });
  EXPECT_EQ(plat::MessageBox("Fatal Error: x", "Fatal Error In Veltrane", plat::kMbCritical),
            plat::kIdOk);
  EXPECT_EQ(plat::MessageBox("Save?", "", plat::kMbYesNo | plat::kMbQuestion), plat::kIdNo);
  // The sink refers to the local list, so it has to be taken out before the test returns.
  plat::SetMessageBoxSink(nullptr);
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].text, "Fatal Error: x");
  EXPECT_EQ(calls[0].title, "Fatal Error In Veltrane");
  EXPECT_EQ(calls[0].style, 16);
  EXPECT_EQ(calls[1].style, 36);
}

TEST(ShellOpen, PathIsOneArgumentWithoutAShell) {
  std::vector<std::vector<std::string>> started;
  plat::SetShellOpenRecorder(&started);
  // A shell would split this name at the blanks and the semicolon and expand the $(x); the
  // recorded argument list must hold it whole, as one element after the command.
  EXPECT_TRUE(plat::ShellOpen("report; rm -rf ~ $(x).svg"));
  plat::SetShellOpenRecorder(nullptr);
  ASSERT_EQ(started.size(), 1u);
  EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", "report; rm -rf ~ $(x).svg"}));
}

TEST(Codepage, RoundTripsTheWindows1252Bytes) {
  std::string all;
  // Starts at 1 to leave out the terminator. The range includes the five bytes Windows-1252 leaves
  // undefined, which must survive the round trip as well.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(plat::Utf8ToCp1252(plat::Cp1252ToUtf8(all)), all);
  EXPECT_EQ(plat::Cp1252ToUtf8("\xb0\x80"), "\xc2\xb0\xe2\x82\xac");
  // The three-byte character gives one question mark and the stray byte another. The literal is
  // split before b because the hex escape would otherwise take the b as a further digit.
  EXPECT_EQ(plat::Utf8ToCp1252("a\xe4\xb8\xad\xff" "b"), "a??b");  // CJK, broken byte
}

// Names from the file system for the screen: UTF-8 letters become their
// Windows-1252 bytes, and a name in Windows-1252 already stays as it is.
TEST(Codepage, FileNamesShowTheirLetters) {
  struct Case {
    const char* name;
    const char* given;
    const char* shown;
  } cases[] = {
      {"ASCII", "/home/pilot/objects", "/home/pilot/objects"},
      {"UTF-8 letters", "/w\xc3\xb6rds_\xc2\xa9/\xe2\x82\xac", "/w\xf6rds_\xa9/\x80"},
      {"letters Windows-1252 lacks", "\xce\xa9 \xe4\xb8\xad \xf0\x9f\x9b\xa9.txt", "? ? ?.txt"},
      {"a Windows-1252 name", "C:/W\xf6rter/\xa9\xe9t\xe9", "C:/W\xf6rter/\xa9\xe9t\xe9"},
      {"a UTF-8 sequence cut at the end", "caf\xc3", "caf\xc3"},
  };
  // Validity as UTF-8 decides for the whole name: the cut sequence makes "caf\xc3" invalid, so its
  // bytes stay as given instead of turning into a question mark.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(plat::FileNameToCp1252(c.given), c.shown);
  }
  // For a font without the letter: the plain letters, none for signs.
  EXPECT_EQ(plat::PlainLetters(0xF6), "o");
  // The replacement can be longer than the letter it stands for, so callers cannot count on one
  // character for one byte. An empty result also comes back for a plain 'a'.
  EXPECT_EQ(plat::PlainLetters(0xDF), "ss");
  EXPECT_EQ(plat::PlainLetters(0x8C), "OE");
  EXPECT_EQ(plat::PlainLetters(0xF7), "");
  EXPECT_EQ(plat::PlainLetters('a'), "");
}

}  // namespace
