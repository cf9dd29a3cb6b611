/*
 * Turns SDL events into calls of the handlers of the window they name, in the order and with the
 * key, button and wheel values Windows programs expect. RunEventLoop repeats PumpEventsOnce, which
 * dispatches the queued events and then runs the due timers, and waits briefly between passes
 * until QuitEventLoop is called. Key events leave the Shift mask and AltGr state in gInput, where
 * the text and mouse events that follow read them. A handler may close its window, so the window
 * is looked up again by its id before a further call.
 */
#include "platform/event_loop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/input_map.h"
#include "platform/window.h"
#include "platform/timers.h"

namespace plat {
namespace {

// The press a following one is measured against for a double click; x and y are pixels within the
// window.
struct LastPress {
  bool valid = false;
  uint32_t window = 0;
  int button = 0;
  uint32_t tick = 0;
  int x = 0, y = 0;
};

struct InputState {
  int shift = 0;       // mask after the last key event
  bool altGr = false;  // AltGr held: typed characters pass, no control chars
  int buttons = 0;     // held mouse buttons, 1/2/4
  LastPress last;
};

// One state for all windows, as they share the keyboard and the mouse.
InputState gInput;

// Calls a handler through a copy: the handler may replace the window's
// handlers, or close the window, while it runs.
template <class F, class... A>
void Call(const F& handler, A... args) {
  if (!handler) return;
  F copy = handler;
  copy(args...);
}
uint32_t gDoubleClickMs = 500;
// Checked only between passes, so a quit lets the running pass finish its events and timers.
bool gQuit = false;

void OnKey(const SDL_KeyboardEvent& k, Window& w) {
  const InputHandlers& h = w.Handlers();
  int vk = VirtualKeyFromSdl(k.keysym.sym, k.keysym.mod, k.keysym.scancode);
  int shift = ShiftMaskFromSdl(k.keysym.mod);
  // Windows reports the state after the event: a pressed Shift comes with
  // its own bit already set.
  if (k.type == SDL_KEYDOWN) {
    if (vk == 16) shift |= kShift;
    if (vk == 17) shift |= kCtrl;
    if (vk == 18) shift |= (k.keysym.sym == SDLK_MODE ? kCtrl | kAlt : kAlt);
  }
  // Stored before the return below, so that keys without a virtual key code still bring the mask
  // up to date.
  gInput.shift = shift;
  gInput.altGr = (k.keysym.mod & KMOD_MODE) != 0;
  if (vk == 0) return;
  if (k.type == SDL_KEYDOWN) {
    Call(h.keyDown, vk, shift);
    int c = ControlCharForKey(vk, shift, gInput.altGr);
    Window* still = Window::FromId(k.windowID);  // the key may have closed it
    // A negative c means the key makes no control character; printable ones arrive through OnText.
    if (c >= 0 && still) Call(still->Handlers().keyPress, c);
  } else {
    Call(h.keyUp, vk, shift);
  }
}

void OnText(const SDL_TextInputEvent& t, Window& w) {
  (void)w;
  // Ctrl or Alt combinations type nothing on Windows (AltGr does).
  if (!gInput.altGr && (gInput.shift & (kCtrl | kAlt))) return;
  for (char c : Utf8ToCp1252(t.text, 0)) {
    Window* still = Window::FromId(t.windowID);
    if (!still) break;
    // Through unsigned char, so that é (0xE9) arrives as 233 and not as -23.
    Call(still->Handlers().keyPress, static_cast<int>(static_cast<unsigned char>(c)));
  }
}

void OnButton(const SDL_MouseButtonEvent& b, Window& w) {
  const InputHandlers& h = w.Handlers();
  int button = ButtonFromSdl(b.button);
  if (button == 0) return;
  float x = static_cast<float>(b.x), y = static_cast<float>(b.y);
  if (b.type == SDL_MOUSEBUTTONUP) {
    gInput.buttons &= ~button;
    Call(h.mouseUp, button, gInput.shift, x, y);
    return;
  }
  gInput.buttons |= button;
  uint32_t now = TickMs();
  LastPress& l = gInput.last;
  // With the default 500 ms, a press at tick 1000 on (50, 50) pairs with one at 1500 on (52, 48),
  // but not with one at 1501 or at x 53. The unsigned difference stays right when the tick count
  // wraps.
  bool dbl = l.valid && l.window == b.windowID && l.button == button &&
             now - l.tick <= gDoubleClickMs && std::abs(b.x - l.x) <= 2 &&
             std::abs(b.y - l.y) <= 2;
  if (dbl) {
    l.valid = false;  // a third press starts anew
    // Replaces mouseDown for the second press; its release still sends mouseUp.
    Call(h.dblClick);
    return;
  }
  // Noted before the call, since a handler that pumps events may already receive the second press.
  l = {true, b.windowID, button, now, b.x, b.y};
  Call(h.mouseDown, button, gInput.shift, x, y);
}

void OnMotion(const SDL_MouseMotionEvent& m, Window& w) {
  const InputHandlers& h = w.Handlers();
  Call(h.mouseMove, gInput.buttons, gInput.shift, static_cast<float>(m.x),
       static_cast<float>(m.y));
}

void OnWheel(const SDL_MouseWheelEvent& e, Window& w) {
  const InputHandlers& h = w.Handlers();
  if (!h.wheel) return;
  float notches = e.preciseY;
  // SDL reports flipped scrolling with the opposite sign; this undoes it.
  if (e.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
  int32_t wParam = WheelWord(notches, gInput.buttons, gInput.shift);
  // The pointer in screen pixels, as the message carries it.
  int sx = w.LeftTwips() / kTwipsPerPixel + e.mouseX;
  int sy = w.TopTwips() / kTwipsPerPixel + e.mouseY;
  // y in the high 16 bits, x in the low: (100, 200) gives 200 * 65536 + 100 = 13107300. The casts
  // to 16 bits keep a negative x, left of the main screen, from spilling into y.
  int32_t lParam = static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(sy)) << 16) |
                                        static_cast<uint16_t>(sx));
  Call(h.wheel, lParam, wParam);
}

void OnWindowEvent(const SDL_WindowEvent& e, Window& w) {
  const InputHandlers& h = w.Handlers();
  switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
      // Before the resize call, so that the handler finds the new state.
      w.NoteStateFromSystem(WindowState::Minimised);
      Call(h.resize);
      break;
    case SDL_WINDOWEVENT_MAXIMIZED:
      w.NoteStateFromSystem(WindowState::Maximised);
      Call(h.resize);
      break;
    case SDL_WINDOWEVENT_RESTORED:
      w.NoteStateFromSystem(WindowState::Normal);
      Call(h.resize);
      break;
    // Comes for changes by the user and by the program alike. SDL_WINDOWEVENT_RESIZED accompanies
    // the user's and is left to default, or resize would run twice.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      Call(h.resize);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      Call(h.paint);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      Call(h.close);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      // Keys released elsewhere never reach us; start clean on return.
      gInput.shift = 0;
      gInput.altGr = false;
      gInput.buttons = 0;
      break;
    default:
      break;
  }
}

// An event whose window is already gone, perhaps closed by an earlier event of the same pass, is
// dropped.
void Dispatch(const SDL_Event& e) {
  auto target = [](uint32_t id) { return Window::FromId(id); };
  Window* w = nullptr;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if ((w = target(e.key.windowID))) OnKey(e.key, *w);
      break;
    case SDL_TEXTINPUT:
      if ((w = target(e.text.windowID))) OnText(e.text, *w);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID) break;  // touch comes twice otherwise
      if ((w = target(e.button.windowID))) OnButton(e.button, *w);
      break;
    case SDL_MOUSEMOTION:
      if ((w = target(e.motion.windowID))) OnMotion(e.motion, *w);
      break;
    case SDL_MOUSEWHEEL:
      if ((w = target(e.wheel.windowID))) OnWheel(e.wheel, *w);
      break;
    case SDL_WINDOWEVENT:
      if ((w = target(e.window.windowID))) OnWindowEvent(e.window, *w);
      break;
    default:
      break;
  }
}

}  // namespace

void PumpEventsOnce() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    // Only the events already queued: handlers that push events (or pump
    // again) cannot keep this pass going for ever.
    SDL_PumpEvents();
    int pending = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event e;
    // A handler that pumps may have emptied the queue already; the peep then returns 0 and the
    // pass ends early.
    for (int i = 0; i < pending && SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT,
                                                  SDL_LASTEVENT) == 1;
         ++i)
      Dispatch(e);
  }
  RunDueTimers();
}

void RunEventLoop() {
  // A quit asked for before the loop starts is dropped.
  gQuit = false;
  while (!gQuit) {
    PumpEventsOnce();
    if (gQuit) break;
    // At most 10 ms: a timer due in 3 gives 3, one due in 250 or none at all gives 10. A timer
    // already due gives 0, which skips the wait for events but still sleeps 1 ms in the branch
    // without them.
    uint32_t wait = std::min<uint32_t>(MsUntilNextTimer().value_or(10), 10);
    if (VirtualClockActive() || !SDL_WasInit(SDL_INIT_VIDEO)) {
      SleepMs(std::max<uint32_t>(wait, 1));
    } else if (wait > 0) {
      // With no event to fill, SDL leaves the one that ends the wait in the queue for the next
      // pass.
      SDL_WaitEventTimeout(nullptr, static_cast<int>(wait));
    }
  }
  // Lets an outer loop go on when a handler ran this one inside it: a quit ends the inner loop
  // alone.
  gQuit = false;
}

void QuitEventLoop() { gQuit = true; }

void SetDoubleClickMs(uint32_t ms) { gDoubleClickMs = ms; }

void ResetEventLoop() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    // Brings in what the system still holds, so that the flush drops that as well.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  gInput = InputState{};
  // The same value as gDoubleClickMs starts with; change both together.
  gDoubleClickMs = 500;
  gQuit = false;
}

}  // namespace plat
