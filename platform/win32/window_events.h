// Inside the Win32 backend: the window messages the program's handlers
// care about, taken out of the window procedure as small events and handed
// to the handlers by the event loop (PumpEventsOnce), so that a handler
// never runs inside a message the system sends while the program itself is
// in a window call (moving, showing, destroying a window). This is also how
// the other window systems deliver events: only from the pump.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/window.h"

namespace plat::win32 {

struct WindowEvent {
  enum Kind {
    kKeyDown,    // a = virtual key, b = shift mask
    kKeyUp,      // a = virtual key, b = shift mask
    kChar,       // a = Windows-1252 code
    kMouseDown,  // a = button 1/2/4, b = shift mask, x, y client pixels
    kMouseUp,    // a = button, b = shift mask, x, y
    kMouseMove,  // a = buttons held, b = shift mask, x, y
    kWheel,      // lParam, wParam of the wheel message
    kSize,       // size or window state changed
    kPaint,
    kClose,
  };
  Kind kind = kKeyDown;
  uint32_t window = 0;  // Window::Id()
  int a = 0, b = 0;
  int x = 0, y = 0;
  int32_t lParam = 0, wParam = 0;
};

// A window's id is its handle: handles keep their meaning in 32 bits
// (truncated for 32-bit programs, sign-extended back).
inline uint32_t IdOf(HWND hwnd) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(hwnd));
}
inline HWND HandleOf(uint32_t id) {
  return reinterpret_cast<HWND>(static_cast<intptr_t>(static_cast<int32_t>(id)));
}

// The event a window message stands for; false for any other message.
// keyDown tells whether a key is held as the message was made (GetKeyState
// in the program; a table in tests).
bool EventFromMessage(uint32_t window, UINT message, WPARAM wParam, LPARAM lParam,
                      bool (*keyDown)(int virtualKey), WindowEvent* out);

// The shift mask (1 Shift, 2 Ctrl, 4 Alt) of the held keys. AltGr is held
// Ctrl and Alt on Windows, so it gives 6.
int ShiftMaskOf(bool (*keyDown)(int virtualKey));

// The outer size (pixels) of the smallest client area set for the window
// (Window::SetMinimumClientSize); false when none is set.
bool MinimumOuterSize(HWND hwnd, POINT* size);

// Queued by the window procedure, delivered by PumpEventsOnce.
void QueueEvent(const WindowEvent& e);
// Forgets the queued events of a window that is destroyed.
void DropEvents(uint32_t window);
// Whether a paint event of that window waits in the queue (paints are
// merged: one repaint per pass is enough).
bool PaintQueued(uint32_t window);

// The window procedure of the program's window class.
LRESULT CALLBACK WindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The system's pointer of that shape.
HCURSOR PointerFor(PointerShape shape);

// Windows-1252 text to the system's UTF-16 and back.
std::wstring WideFromCp1252(const std::string& text);

}  // namespace plat::win32
