// Window messages in the program's terms. On Windows the key codes are the
// program's own virtual-key codes and the typed characters come as WM_CHAR
// (Ctrl+letter 1..26, Backspace 8, Ctrl+Backspace 127, Enter 13, Ctrl+Enter
// 10, Esc 27 included), so the work here is the shift mask, the buttons and
// the text's code page.
#include <windowsx.h>

#include "platform/codepage.h"
#include "platform/input_map.h"
#include "platform/win32/window_events.h"

namespace plat::win32 {

int ShiftMaskOf(bool (*keyDown)(int)) {
  int m = 0;
  if (keyDown(VK_SHIFT)) m |= kShift;
  if (keyDown(VK_CONTROL)) m |= kCtrl;
  if (keyDown(VK_MENU)) m |= kAlt;
  return m;
}

namespace {

// The held buttons of a mouse message's key word: 1 left, 2 right, 4 middle.
int ButtonsOf(WPARAM keys) {
  int b = 0;
  if (keys & MK_LBUTTON) b |= 1;
  if (keys & MK_RBUTTON) b |= 2;
  if (keys & MK_MBUTTON) b |= 4;
  return b;
}

}  // namespace

bool EventFromMessage(uint32_t window, UINT message, WPARAM wParam, LPARAM lParam,
                      bool (*keyDown)(int), WindowEvent* out) {
  WindowEvent e;
  e.window = window;
  auto mouse = [&](WindowEvent::Kind kind, int button) {
    e.kind = kind;
    e.a = button;
    e.b = ShiftMaskOf(keyDown);
    e.x = GET_X_LPARAM(lParam);
    e.y = GET_Y_LPARAM(lParam);
  };
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      const int vk = static_cast<int>(wParam & 0xFF);
      // 0 and 255 name no key; VK_PROCESSKEY is a key an input method took.
      if (vk == 0 || vk == 255 || vk == VK_PROCESSKEY) return false;
      const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
      e.kind = down ? WindowEvent::kKeyDown : WindowEvent::kKeyUp;
      e.a = vk;
      // The state as the message was made: a pressed Shift already has its
      // own bit, a released one no longer.
      e.b = ShiftMaskOf(keyDown);
      break;
    }
    case WM_CHAR: {
      // UTF-16 from the window's procedure; a character without a
      // Windows-1252 byte (or half of a surrogate pair) types nothing.
      const int c = CodePointToCp1252(static_cast<uint32_t>(wParam & 0xFFFF));
      if (c < 0 || (wParam >= 0xD800 && wParam <= 0xDFFF)) return false;
      e.kind = WindowEvent::kChar;
      e.a = c;
      break;
    }
    case WM_LBUTTONDOWN: mouse(WindowEvent::kMouseDown, 1); break;
    case WM_RBUTTONDOWN: mouse(WindowEvent::kMouseDown, 2); break;
    case WM_MBUTTONDOWN: mouse(WindowEvent::kMouseDown, 4); break;
    case WM_LBUTTONUP: mouse(WindowEvent::kMouseUp, 1); break;
    case WM_RBUTTONUP: mouse(WindowEvent::kMouseUp, 2); break;
    case WM_MBUTTONUP: mouse(WindowEvent::kMouseUp, 4); break;
    case WM_MOUSEMOVE: mouse(WindowEvent::kMouseMove, ButtonsOf(wParam)); break;
    case WM_MOUSEWHEEL:
      // Handed on as the message carries them (the wheel action reads the
      // high word of wParam).
      e.kind = WindowEvent::kWheel;
      e.lParam = static_cast<int32_t>(static_cast<uint32_t>(lParam & 0xFFFFFFFF));
      e.wParam = static_cast<int32_t>(static_cast<uint32_t>(wParam & 0xFFFFFFFF));
      break;
    case WM_SIZE: e.kind = WindowEvent::kSize; break;
    case WM_CLOSE: e.kind = WindowEvent::kClose; break;
    default: return false;
  }
  *out = e;
  return true;
}

}  // namespace plat::win32
