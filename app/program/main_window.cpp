// The main window's platform window: creation, its handlers and the hooks
// through which the graphics toolkit, the map and the main cycle reach it.
#include "app/program/main_window.h"

#include <utility>

#include "app/program/frame_memory.h"
#include "app/program/main_cycle.h"
#include "app/program/shutdown.h"
#include "app/program/wheel_hook.h"
#include "app/gfx/gfx_state.h"
#include "app/instructor/page_frame.h"
#include "app/map/map_frame.h"
#include "app/core/map_frame_state.h"
#include "app/map/map_timers.h"
#include "app/gfx/overlay_state.h"
#include "app/map/traffic_state.h"
#include "app/map/window_hooks.h"
#include "app/ui/command_bar.h"
#include "app/ui/editor/editor_draw.h"
#include "app/ui/input_handlers.h"
#include "app/ui/input_timers.h"
#include "app/ui/keyboard_help.h"
#include "app/ui/keys/key_callbacks.h"
#include "app/ui/options_menu.h"
#include "app/gfx/objects_state.h"
#include "app/ui/message_proc.h"
#include "platform/window.h"

namespace {

std::unique_ptr<plat::Window> gMain;

plat::WindowOptions MainWindowOptions(bool openGL) {
  plat::WindowOptions o;
  o.caption = "Veltrane";
  o.visible = false;  // the load handler runs before the window is shown
  o.openGL = openGL;
  // The surface asked for: RGBA, double buffered, at least 8 bits of depth
  // (the window system gives the closest format it has).
  o.depthBits = 8;
  return o;
}

void WireHandlers(plat::Window& w) {
  plat::InputHandlers h = w.Handlers();
  h.resize = [] { Form_Resize(); };
  h.close = [] {
    bool cancel = false;
    Form_Unload(cancel);
  };
  // No repaint while an object file is parsed (its tables are half filled).
  h.paint = [] {
    if (!SuppressPaint) FormPaint();
  };
  h.keyDown = [](int key, int shift) {
    int16_t k = static_cast<int16_t>(key), s = static_cast<int16_t>(shift);
    Form_KeyDown(k, s);
  };
  h.keyUp = [](int key, int shift) {
    int16_t k = static_cast<int16_t>(key), s = static_cast<int16_t>(shift);
    Form_KeyUp(k, s);
  };
  h.keyPress = [](int code) {
    int16_t c = static_cast<int16_t>(code);
    Form_KeyPress(c);
  };
  h.mouseDown = [](int button, int shift, float x, float y) {
    Form_MouseDown(static_cast<int16_t>(button), static_cast<int16_t>(shift), x, y);
  };
  h.mouseMove = [](int buttons, int shift, float x, float y) {
    Form_MouseMove(static_cast<int16_t>(buttons), static_cast<int16_t>(shift), x, y);
  };
  h.mouseUp = [](int button, int shift, float x, float y) {
    Form_MouseUp(static_cast<int16_t>(button), static_cast<int16_t>(shift), x, y);
  };
  h.dblClick = [] { Form_DblClick(); };
  w.SetHandlers(std::move(h));
}

void WireHooks() {
  GfxCallbacks().SwapMainBuffers = [] {
    if (!gMain) return;
    gMain->SwapBuffers();
    ReleaseFrameMemoryAfterShrink();
  };
  WindowCallbacks().MainWindowVisible = [] { return gMain ? gMain->Visible() : true; };
  WindowCallbacks().HookWheel = [] { HookWheel(MainWindowHandle()); };
  WindowCallbacks().SetMousePointer = [](int16_t pointer) {
    if (!gMain) return;
    gMain->SetPointerShape(pointer == kPointerHourglass   ? plat::PointerShape::Wait
                           : pointer == kPointerCrosshair ? plat::PointerShape::Crosshair
                                                          : plat::PointerShape::Arrow);
  };
  SetWindowStateQuery([] { return MainWindowState(); });
  MapOverlayProcs.MessageProc = MessageProc;
  MapOverlayProcs.CommandProc = CommandProc;
  MapOverlayProcs.MenuProc = MenuProc;
  MapOverlayProcs.HelpProc = HelpProc;
  KeyCallbacks().ToggleKeyboardHelp = ToggleKeyboardHelp;
  MapOverlayProcs.InstructorProcExtra = InstructorProcExtra;
  MapOverlayProcs.glEditProc = glEditProc;
  // The reader's key falls between a typed key and its character at times.
  TrafficCallbacks().Form_KeyDown = FeedKeyDown;
}

void UnwireHooks() {
  GfxCallbacks().SwapMainBuffers = nullptr;
  WindowCallbacks().MainWindowVisible = nullptr;
  WindowCallbacks().HookWheel = nullptr;
  WindowCallbacks().SetMousePointer = nullptr;
  SetWindowStateQuery(nullptr);
  MapOverlayProcs.MessageProc = nullptr;
  MapOverlayProcs.CommandProc = nullptr;
  MapOverlayProcs.MenuProc = nullptr;
  MapOverlayProcs.HelpProc = nullptr;
  KeyCallbacks().ToggleKeyboardHelp = nullptr;
  MapOverlayProcs.InstructorProcExtra = nullptr;
  MapOverlayProcs.glEditProc = nullptr;
  TrafficCallbacks().Form_KeyDown = nullptr;
}

}  // namespace

plat::Window* MainWindow() {
  return gMain.get();
}

bool CreateMainWindow(std::string* error) {
  if (gMain) return true;
  std::string glError;
  gMain = plat::Window::Create(MainWindowOptions(true), &glError);
  if (!gMain) {
    // Without an OpenGL surface the window still comes up, so that the load
    // handler reaches the pixel-format check and ends in order.
    gMain = plat::Window::Create(MainWindowOptions(false), error);
    if (!gMain) return false;
  }
  WireHandlers(*gMain);
  WireHooks();
  StartPlotAndTraceTimers();
  StartInputTimers();
  return true;
}

void DestroyMainWindow() {
  StopPlotAndTraceTimers();  // they draw into the window's context
  StopInputTimers();
  UnwireHooks();
  gMain.reset();
}

int MainWindowState() {
  return gMain ? static_cast<int>(gMain->State()) : 0;
}

uintptr_t MainWindowHandle() {
  return gMain ? gMain->Id() : 0;
}
