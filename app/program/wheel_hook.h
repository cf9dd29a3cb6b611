// The main window's mouse-wheel hook. The window's own events have no wheel
// event, so the program puts a wheel procedure of its own in front of the
// window: it takes the wheel message (lParam the pointer's screen position,
// wParam the wheel word, 120 per notch in its high 16 bits), hands it to
// the map's wheel action and swallows it; every other message reaches the
// window unchanged. Installed once by the start-up, removed at shutdown.
#pragma once

#include <cstdint>

// Installs the hook on the window with that handle (its window-system id),
// at most once per run. An executable named exactly "veltrane" or "zqinstr"
// (without extension, compared with case) runs without it.
void HookWheel(uintptr_t hwnd);
// Puts the window's previous wheel procedure back and lets pending window
// messages be processed once; nothing without a hook.
void UnhookWheel();
// The hooked window's wheel message; returns 0 (the message is not passed on).
int32_t WheelWndProc(int32_t lParam, int32_t wParam);
