// The Win32 window and message pump: window messages become the events the
// program's handlers switch on (virtual keys, shift mask, Windows-1252
// characters, buttons 1/2/4, the wheel's own parameters), delivered only by
// the pump; double clicks by the platform's rule on virtual time; geometry
// in twips; the WGL context draws.
#include <gtest/gtest.h>
#include <windows.h>
#include <GL/gl.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/event_loop.h"
#include "platform/timers.h"
#include "platform/win32/window_events.h"
#include "platform/window.h"

namespace {

using V = std::vector<std::string>;
using plat::win32::WindowEvent;

// Held keys of the translation test (GetKeyState in the program).
std::map<int, bool> gHeld;
bool Held(int vk) { return gHeld[vk]; }

std::string Describe(const WindowEvent& e) {
  auto n = [](int v) { return std::to_string(v); };
  switch (e.kind) {
    case WindowEvent::kKeyDown: return "down " + n(e.a) + "/" + n(e.b);
    case WindowEvent::kKeyUp: return "up " + n(e.a) + "/" + n(e.b);
    case WindowEvent::kChar: return "char " + n(e.a);
    case WindowEvent::kMouseDown: return "press " + n(e.a) + "/" + n(e.b) + " " + n(e.x) + "," + n(e.y);
    case WindowEvent::kMouseUp: return "release " + n(e.a) + "/" + n(e.b) + " " + n(e.x) + "," + n(e.y);
    case WindowEvent::kMouseMove: return "move " + n(e.a) + "/" + n(e.b) + " " + n(e.x) + "," + n(e.y);
    case WindowEvent::kWheel: return "wheel " + n(e.lParam) + " " + n(e.wParam);
    case WindowEvent::kSize: return "size";
    case WindowEvent::kPaint: return "paint";
    case WindowEvent::kClose: return "close";
  }
  return "?";
}

TEST(WindowMessages, BecomeEventsInTheProgramsTerms) {
  struct Case {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    std::vector<int> held;
    const char* expect;  // "" = no event
  } cases[] = {
      {"letter key", WM_KEYDOWN, 'N', 0, {}, "down 78/0"},
      {"a pressed Shift has its own bit", WM_KEYDOWN, VK_SHIFT, 0, {VK_SHIFT}, "down 16/1"},
      {"a released Shift no longer", WM_KEYUP, VK_SHIFT, 0, {}, "up 16/0"},
      {"Alt combination comes as a system key", WM_SYSKEYDOWN, 'X', 0, {VK_MENU, VK_SHIFT},
       "down 88/5"},
      {"AltGr is Ctrl+Alt", WM_KEYDOWN, 'Q', 0, {VK_CONTROL, VK_MENU}, "down 81/6"},
      {"F10 is a system key too", WM_SYSKEYDOWN, VK_F10, 0, {}, "down 121/0"},
      {"a key an input method took", WM_KEYDOWN, VK_PROCESSKEY, 0, {}, ""},
      {"Ctrl+letter types 1-26", WM_CHAR, 16, 0, {VK_CONTROL}, "char 16"},
      {"e acute in Windows-1252", WM_CHAR, 0xE9, 0, {}, "char 233"},
      {"euro sign's own byte", WM_CHAR, 0x20AC, 0, {}, "char 128"},
      {"a character Windows-1252 lacks", WM_CHAR, 0x4E2D, 0, {}, ""},
      {"half of a surrogate pair", WM_CHAR, 0xD83D, 0, {}, ""},
      {"right press with Ctrl", WM_RBUTTONDOWN, MK_RBUTTON | MK_CONTROL, MAKELPARAM(100, 50),
       {VK_CONTROL}, "press 2/2 100,50"},
      {"middle release", WM_MBUTTONUP, 0, MAKELPARAM(7, 8), {}, "release 4/0 7,8"},
      {"drag outside the window keeps negative positions", WM_MOUSEMOVE, MK_LBUTTON | MK_MBUTTON,
       MAKELPARAM(-5, -1), {}, "move 5/0 -5,-1"},
      {"wheel parameters as the message has them", WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, 120),
       MAKELPARAM(300, 200), {}, "wheel 13107500 7864328"},
      {"wheel towards the user", WM_MOUSEWHEEL, MAKEWPARAM(0, -240), 0, {}, "wheel 0 -15728640"},
      {"size", WM_SIZE, SIZE_MAXIMIZED, 0, {}, "size"},
      {"close", WM_CLOSE, 0, 0, {}, "close"},
      {"other messages", WM_MOVE, 0, 0, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    gHeld.clear();
    for (int vk : c.held) gHeld[vk] = true;
    WindowEvent e;
    bool got = plat::win32::EventFromMessage(7, c.message, c.wParam, c.lParam, Held, &e);
    EXPECT_EQ(got ? Describe(e) : "", c.expect);
    if (got) {
      EXPECT_EQ(e.window, 7u);
    }
  }
}

class Win32WindowTest : public ::testing::Test {
 public:
  void SetUp() override {
    plat::SetVirtualClock({2026, 6, 1, 12, 0, 0, 0});
    plat::WindowOptions o;
    o.caption = "Brelune Veltrane - Build 7 \xb0";
    o.leftTwips = 1500;
    o.topTwips = 750;
    o.widthTwips = 9000;
    o.heightTwips = 6000;
    // Hidden: under the compatibility layer without a window manager each
    // shown window costs seconds to take down.
    o.visible = false;
    std::string error;
    window = plat::Window::Create(o, &error);
    ASSERT_NE(window, nullptr) << error;
    hwnd = plat::win32::HandleOf(window->Id());
    plat::InputHandlers h;
    h.keyDown = [this](int k, int s) { Log("down " + std::to_string(k) + "/" + std::to_string(s)); };
    h.keyUp = [this](int k, int s) { Log("up " + std::to_string(k) + "/" + std::to_string(s)); };
    h.keyPress = [this](int c) { Log("char " + std::to_string(c)); };
    h.mouseDown = [this](int b, int, float x, float y) { Log(Mouse("press", b, x, y)); };
    h.mouseUp = [this](int b, int, float x, float y) { Log(Mouse("release", b, x, y)); };
    h.dblClick = [this] { Log("dblclick"); };
    h.wheel = [this](int32_t, int32_t w) { Log("wheel " + std::to_string(w)); };
    h.close = [this] { Log("close"); };
    h.resize = [this] { Log("resize"); };
    window->SetHandlers(h);
    Pump();  // what creating the window queued
  }
  void TearDown() override {
    window.reset();
    plat::SetRealClock();
  }
  void Log(const std::string& s) { log.push_back(s); }
  static std::string Mouse(const char* what, int b, float x, float y) {
    return std::string(what) + " " + std::to_string(b) + " " + std::to_string(int(x)) + "," +
           std::to_string(int(y));
  }
  void Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    PostMessageW(hwnd, message, wParam, lParam);
  }
  void Click(UINT down, UINT up, int x, int y) {
    Post(down, 0, MAKELPARAM(x, y));
    Post(up, 0, MAKELPARAM(x, y));
  }
  V Pump() {
    plat::PumpEventsOnce();
    V out = log;
    log.clear();
    return out;
  }

  std::unique_ptr<plat::Window> window;
  HWND hwnd = nullptr;
  V log;
};

TEST_F(Win32WindowTest, OnlyThePumpDeliversAndTheWindowStaysOpenOnClose) {
  // A message sent straight to the window procedure (as the system does
  // inside window calls) waits for the pump.
  SendMessageW(hwnd, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_TRUE(log.empty());
  Post(WM_CHAR, 0xE9);
  Post(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
  Post(WM_CLOSE);
  EXPECT_EQ(Pump(), (V{"down 27/0", "char 233", "wheel 7864320", "close"}));
  // Closing is the program's decision (its close handler).
  EXPECT_TRUE(IsWindow(hwnd));
}

// At the end of the session the process ends as soon as the message
// returns: the close handler (the orderly exit) runs inside it.
TEST_F(Win32WindowTest, TheSessionsEndClosesTheWindowAtOnce) {
  SendMessageW(hwnd, WM_QUERYENDSESSION, 0, 0);
  SendMessageW(hwnd, WM_ENDSESSION, FALSE, 0);  // the end was called off
  EXPECT_TRUE(log.empty());
  SendMessageW(hwnd, WM_ENDSESSION, TRUE, 0);
  EXPECT_EQ(log, V{"close"});
}

TEST_F(Win32WindowTest, DoubleClicksByThePlatformRule) {
  Click(WM_RBUTTONDOWN, WM_RBUTTONUP, 100, 50);
  EXPECT_EQ(Pump(), (V{"press 2 100,50", "release 2 100,50"}));
  plat::AdvanceVirtualMs(300);
  Click(WM_RBUTTONDOWN, WM_RBUTTONUP, 101, 51);  // the double click
  Post(WM_RBUTTONDOWN, 0, MAKELPARAM(101, 51));  // a third press starts anew
  EXPECT_EQ(Pump(), (V{"dblclick", "release 2 101,51", "press 2 101,51"}));
  Post(WM_RBUTTONUP, 0, MAKELPARAM(101, 51));
  Pump();

  struct Case {
    const char* name;
    uint32_t gapMs;
    UINT second;
    int dx;
    bool dbl;
  } cases[] = {
      {"within the interval", 500, WM_LBUTTONDOWN, 0, true},
      {"too slow", 501, WM_LBUTTONDOWN, 0, false},
      {"other button", 100, WM_MBUTTONDOWN, 0, false},
      {"moved too far", 100, WM_LBUTTONDOWN, 3, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::AdvanceVirtualMs(5000);
    Click(WM_LBUTTONDOWN, WM_LBUTTONUP, 10, 10);
    Pump();
    plat::AdvanceVirtualMs(c.gapMs);
    Post(c.second, 0, MAKELPARAM(10 + c.dx, 10));
    V got = Pump();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0] == "dblclick", c.dbl) << got[0];
    Post(c.second + 1, 0, MAKELPARAM(10 + c.dx, 10));  // its release
    Pump();
  }
}

// Esc ends the program in some pages: a handler that closes its window
// must not be followed by calls into the closed one.
TEST_F(Win32WindowTest, AHandlerMayCloseItsWindow) {
  plat::InputHandlers h;
  h.keyDown = [this](int, int) { window.reset(); };
  h.keyPress = [this](int c) { Log("char " + std::to_string(c)); };
  window->SetHandlers(h);
  Post(WM_KEYDOWN, VK_ESCAPE);
  Post(WM_CHAR, 'x');
  EXPECT_EQ(Pump(), V{});
  EXPECT_EQ(window, nullptr);
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(Win32WindowTest, GeometryInTwipsCaptionAndState) {
  EXPECT_EQ(window->Caption(), "Brelune Veltrane - Build 7 \xb0");
  wchar_t title[64] = {};
  GetWindowTextW(hwnd, title, 64);
  EXPECT_EQ(std::wstring(title), L"Brelune Veltrane - Build 7 \u00b0");
  EXPECT_EQ(window->ClientWidth(), 600);
  EXPECT_EQ(window->ClientHeight(), 400);
  EXPECT_EQ(window->WidthTwips(), 9000);
  window->Move(3000, 1500, 15000, 7500);
  EXPECT_EQ(window->LeftTwips(), 3000);
  EXPECT_EQ(window->TopTwips(), 1500);
  EXPECT_EQ(window->WidthTwips(), 15000);
  EXPECT_EQ(window->ClientHeight(), 500);
  EXPECT_EQ(Pump(), V{"resize"});  // the size change, from the pump

  // Without borders the client area keeps its size.
  window->SetBorders(false);
  EXPECT_FALSE(window->Borders());
  EXPECT_EQ(window->ClientWidth(), 1000);
  EXPECT_EQ(GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION, 0);
  window->SetBorders(true);
  EXPECT_EQ(window->ClientWidth(), 1000);
  EXPECT_EQ(GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION, WS_CAPTION);
  window->SetTopMost(true);
  EXPECT_TRUE(window->TopMost());
  EXPECT_NE(GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST, 0);

  // A hidden window takes the state when shown, as a form does.
  EXPECT_FALSE(window->Visible());
  window->SetState(plat::WindowState::Maximised);
  EXPECT_FALSE(window->Visible());
  window->Show();
  EXPECT_TRUE(IsZoomed(hwnd));
  Pump();
  EXPECT_EQ(window->State(), plat::WindowState::Maximised);
  // The user restores it: the state follows the system.
  ShowWindow(hwnd, SW_RESTORE);
  EXPECT_EQ(Pump(), V{"resize"});
  EXPECT_EQ(window->State(), plat::WindowState::Normal);

  EXPECT_EQ(plat::Window::FromId(window->Id()), window.get());
  std::string error;
  EXPECT_FALSE(window->ReparentInto(0x1A, &error));  // no such window
  EXPECT_FALSE(error.empty());
}

// hwnd= on the command line: the window becomes a child of the host's.
TEST_F(Win32WindowTest, PlacedIntoAHostWindow) {
  plat::WindowOptions o;
  o.openGL = false;
  o.visible = false;
  std::string error;
  auto host = plat::Window::Create(o, &error);
  ASSERT_NE(host, nullptr) << error;
  ASSERT_TRUE(window->ReparentInto(host->Id(), &error)) << error;
  EXPECT_EQ(GetParent(hwnd), plat::win32::HandleOf(host->Id()));
  EXPECT_NE(GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD, 0);
  window->SetBorders(false);  // a child stays a child without its frame
  EXPECT_EQ(GetWindowLongW(hwnd, GWL_STYLE) & WS_POPUP, 0);
  window.reset();  // before its host
}

TEST_F(Win32WindowTest, TheContextDrawsIntoTheWindow) {
  if (!window->HasGL())
    GTEST_SKIP() << "the compatibility layer gave no OpenGL context on this display";
  ASSERT_TRUE(window->MakeCurrent());
  glViewport(0, 0, 600, 400);
  glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glFinish();
  unsigned char px[4] = {};
  glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
  EXPECT_EQ(px[0], 0);
  EXPECT_EQ(px[1], 255);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  window->SwapBuffers();
  window->ReleaseCurrent();
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

// While the user drags the window's frame the system runs a message loop
// of its own; events and UI timers (the main cycle) must go on meanwhile.
TEST_F(Win32WindowTest, EventsAndTimersGoOnInsideTheSystemsOwnLoop) {
  int ticks = 0;
  plat::UiTimer timer("Cycle", 50, true, [&] { ++ticks; });
  SendMessageW(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  Post(WM_CHAR, 'a');
  // The system's loop: it dispatches, the program's pump does not run.
  for (int i = 0; i < 200 && (log.empty() || ticks == 0); ++i) {
    plat::AdvanceVirtualMs(10);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&m);
  }
  SendMessageW(hwnd, WM_EXITSIZEMOVE, 0, 0);
  EXPECT_EQ(log, V{"char 97"});
  EXPECT_GT(ticks, 0);
}

TEST_F(Win32WindowTest, TheLoopRunsTimersOnVirtualTimeUntilAskedToQuit) {
  int ticks = 0;
  plat::UiTimer timer("Test", 100, true, [&] {
    if (++ticks == 5) plat::QuitEventLoop();
  });
  const uint32_t start = plat::TickMs();
  plat::RunEventLoop();
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(plat::TickMs() - start, 500u);
}

}  // namespace
