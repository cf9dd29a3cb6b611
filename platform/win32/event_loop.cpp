// The UI thread's message pump on Windows. The window procedure only takes
// notes (window_events.h); the handlers run when the pump delivers them,
// followed by the due UI timers, exactly as on the other window systems.
#include "platform/event_loop.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <deque>

#include "platform/clock.h"
#include "platform/timers.h"
#include "platform/win32/window_events.h"
#include "platform/window.h"

namespace plat {
namespace {

struct LastPress {
  bool valid = false;
  uint32_t window = 0;
  int button = 0;
  uint32_t tick = 0;
  int x = 0, y = 0;
};

// Never destroyed: a window held by a static of the program may be
// destroyed (and drop its events) after this file's statics would be.
std::deque<win32::WindowEvent>& gQueue = *new std::deque<win32::WindowEvent>;
LastPress gLast;
uint32_t gDoubleClickMs = 500;
bool gQuit = false;

// While the user drags the window's frame or holds its system menu, the
// system runs a message loop of its own; a timer of that window keeps the
// events and the UI timers (the main cycle) going meanwhile.
constexpr UINT_PTR kModalLoopTimer = 0x5654;
constexpr UINT kModalLoopMs = 10;

bool KeyHeld(int virtualKey) { return GetKeyState(virtualKey) < 0; }

// Calls a handler through a copy: the handler may replace the window's
// handlers, or close the window, while it runs.
template <class F, class... A>
void Call(const F& handler, A... args) {
  if (!handler) return;
  F copy = handler;
  copy(args...);
}

void OnPress(const win32::WindowEvent& e, Window& w) {
  const uint32_t now = TickMs();
  LastPress& l = gLast;
  const bool dbl = l.valid && l.window == e.window && l.button == e.a &&
                   now - l.tick <= gDoubleClickMs && std::abs(e.x - l.x) <= 2 &&
                   std::abs(e.y - l.y) <= 2;
  if (dbl) {
    l.valid = false;  // a third press starts anew
    Call(w.Handlers().dblClick);
    return;
  }
  l = {true, e.window, e.a, now, e.x, e.y};
  Call(w.Handlers().mouseDown, e.a, e.b, static_cast<float>(e.x), static_cast<float>(e.y));
}

void Deliver(const win32::WindowEvent& e) {
  using E = win32::WindowEvent;
  Window* w = Window::FromId(e.window);
  if (!w) return;
  const InputHandlers& h = w->Handlers();
  const float x = static_cast<float>(e.x), y = static_cast<float>(e.y);
  switch (e.kind) {
    case E::kKeyDown: Call(h.keyDown, e.a, e.b); break;
    case E::kKeyUp: Call(h.keyUp, e.a, e.b); break;
    case E::kChar: Call(h.keyPress, e.a); break;
    case E::kMouseDown: OnPress(e, *w); break;
    case E::kMouseUp: Call(h.mouseUp, e.a, e.b, x, y); break;
    case E::kMouseMove: Call(h.mouseMove, e.a, e.b, x, y); break;
    case E::kWheel: Call(h.wheel, e.lParam, e.wParam); break;
    case E::kSize:
      // A hidden window keeps the state the program set (it takes it when
      // shown); a shown one is in the state the system shows it in.
      if (w->Visible()) {
        HWND hwnd = win32::HandleOf(e.window);
        w->NoteStateFromSystem(IsIconic(hwnd)   ? WindowState::Minimised
                               : IsZoomed(hwnd) ? WindowState::Maximised
                                                : WindowState::Normal);
      }
      Call(h.resize);
      break;
    case E::kPaint: Call(h.paint); break;
    case E::kClose: Call(h.close); break;
  }
}

// Delivers the events queued so far; events that handlers cause wait for
// the next pass, so that a pass always ends.
void DeliverQueued() {
  size_t n = gQueue.size();
  while (n-- > 0 && !gQueue.empty()) {
    win32::WindowEvent e = gQueue.front();
    gQueue.pop_front();
    Deliver(e);
  }
}

}  // namespace

namespace win32 {

void QueueEvent(const WindowEvent& e) { gQueue.push_back(e); }

void DropEvents(uint32_t window) {
  std::erase_if(gQueue, [&](const WindowEvent& e) { return e.window == window; });
  if (gLast.window == window) gLast.valid = false;
}

bool PaintQueued(uint32_t window) {
  return std::any_of(gQueue.begin(), gQueue.end(), [&](const WindowEvent& e) {
    return e.window == window && e.kind == WindowEvent::kPaint;
  });
}

LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const uint32_t id = IdOf(hwnd);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      if (!PaintQueued(id)) QueueEvent({WindowEvent::kPaint, id});
      return 0;
    }
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      POINT smallest;
      if (MinimumOuterSize(hwnd, &smallest)) info->ptMinTrackSize = smallest;
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // GL paints the whole client area
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        if (Window* w = Window::FromId(id)) {
          SetCursor(PointerFor(w->PointerShapeNow()));
          return TRUE;
        }
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // The release comes to this window even outside it.
      SetCapture(hwnd);
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      if ((wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) == 0) ReleaseCapture();
      break;
    case WM_SYSCHAR:
      return 0;  // Alt combinations type nothing
    case WM_ENTERSIZEMOVE:
    case WM_ENTERMENULOOP:
      SetTimer(hwnd, kModalLoopTimer, kModalLoopMs, nullptr);
      return 0;
    case WM_EXITSIZEMOVE:
    case WM_EXITMENULOOP:
      KillTimer(hwnd, kModalLoopTimer);
      return 0;
    case WM_ENDSESSION:
      // The user logs off or the system shuts down: the process ends once
      // this message returns, so the window is closed here and now, as its
      // close button would (the program saves its settings and tells the
      // simulator), instead of from the pump.
      if (wParam) Deliver({WindowEvent::kClose, id});
      return 0;
    case WM_TIMER:
      if (wParam == kModalLoopTimer) {
        DeliverQueued();
        RunDueTimers();
        return 0;
      }
      break;
    default:
      break;
  }
  WindowEvent e;
  if (EventFromMessage(id, message, wParam, lParam, KeyHeld, &e)) {
    QueueEvent(e);
    // Alt+F4 still closes the window (the system turns it into WM_CLOSE);
    // other Alt keys and F10 do not open the system menu, whose loop would
    // hold the program up.
    if (message == WM_SYSKEYDOWN && wParam == VK_F4) return DefWindowProcW(hwnd, message, wParam, lParam);
    // The window is closed by the program's close handler, not here.
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace win32

void PumpEventsOnce() {
  // The messages there now; a cap keeps a flood of posted messages from
  // holding the pass (the rest come in the next one).
  MSG m;
  for (int i = 0; i < 10000 && PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (m.message == WM_QUIT) {
      gQuit = true;
      continue;
    }
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  DeliverQueued();
  RunDueTimers();
}

void RunEventLoop() {
  gQuit = false;
  while (!gQuit) {
    PumpEventsOnce();
    if (gQuit) break;
    if (!gQueue.empty()) continue;
    uint32_t wait = std::min<uint32_t>(MsUntilNextTimer().value_or(10), 10);
    if (VirtualClockActive()) {
      SleepMs(std::max<uint32_t>(wait, 1));
    } else if (wait > 0) {
      MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
  }
  gQuit = false;
}

void QuitEventLoop() { gQuit = true; }

void SetDoubleClickMs(uint32_t ms) { gDoubleClickMs = ms; }

void ResetEventLoop() {
  gQueue.clear();
  gLast = LastPress{};
  gDoubleClickMs = 500;
  gQuit = false;
}

}  // namespace plat
