#include "app/program/wheel_hook.h"

#include <functional>
#include <utility>

#include "app/core/startup_state.h"
#include "app/ui/wheel_actions.h"
#include "platform/library.h"
#include "platform/event_loop.h"
#include "platform/window.h"

namespace {

// The window's wheel procedure in place before the hook (empty when it had
// none, or when the window could not be found: the hook is then set all the
// same, as a failed replacement goes unnoticed).
std::function<void(int32_t, int32_t)> PrevWndProc;

}  // namespace

void HookWheel(uintptr_t hwnd) {
  std::string exe = plat::ExeBaseName();
  if (exe == "veltrane" || exe == "zqinstr") return;
  if (WheelHooked) return;
  WheelHooked = true;
  HookedWnd = hwnd;
  plat::Window* w = plat::Window::FromId(static_cast<uint32_t>(hwnd));
  if (!w) return;
  plat::InputHandlers h = w->Handlers();
  PrevWndProc =
      std::exchange(h.wheel, [](int32_t lParam, int32_t wParam) { WheelWndProc(lParam, wParam); });
  w->SetHandlers(std::move(h));
}

int32_t WheelWndProc(int32_t lParam, int32_t wParam) {
  // The wheel's action: editor scroll, altitude steps or zoom.
  MouseWheelRolled(lParam, wParam);
  return 0;
}

void UnhookWheel() {
  if (!WheelHooked) return;
  if (HookedWnd != 0) {
    if (plat::Window* w = plat::Window::FromId(static_cast<uint32_t>(HookedWnd))) {
      plat::InputHandlers h = w->Handlers();
      h.wheel = std::move(PrevWndProc);
      w->SetHandlers(std::move(h));
    }
    PrevWndProc = nullptr;
  }
  plat::PumpEventsOnce();
}
