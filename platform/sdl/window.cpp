#include "platform/window.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace plat {

struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext gl = nullptr;
  std::string caption;
  WindowState state = WindowState::Normal;
  bool topMost = false;
  bool borders = true;
  PointerShape pointer = PointerShape::Arrow;
  InputHandlers handlers;
  int minWidth = 0, minHeight = 0;  // client pixels; 0 = none
};

namespace {

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds only: the GL driver and the libraries it loads are
// unloaded when the video subsystem closes, before the leak check runs at
// exit, so their own lifetime allocations would be reported from an
// "unknown module" that no suppression can name. Pinning every library
// loaded once a context exists keeps them named in the report.
void PinLoadedLibraries() {
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void*) {
        if (info->dlpi_name && info->dlpi_name[0])
          dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        return 0;
      },
      nullptr);
}
#else
void PinLoadedLibraries() {}
#endif

// The system's pointers, made once each and kept for the run (SDL keeps
// the current one in use).
SDL_Cursor* SystemPointer(PointerShape shape) {
  static SDL_Cursor* made[3] = {};
  const int i = static_cast<int>(shape);
  if (!made[i]) {
    const SDL_SystemCursor id = shape == PointerShape::Crosshair ? SDL_SYSTEM_CURSOR_CROSSHAIR
                                : shape == PointerShape::Wait    ? SDL_SYSTEM_CURSOR_WAIT
                                                                 : SDL_SYSTEM_CURSOR_ARROW;
    made[i] = SDL_CreateSystemCursor(id);
  }
  return made[i];
}

// Never destroyed: a window held by a static of the program (the loading
// screen, the main window) may be destroyed after this map would be, when
// the process ends through exit().
std::map<uint32_t, Window*>& Registry() {
  static auto* windows = new std::map<uint32_t, Window*>;
  return *windows;
}

// Without XDG_RUNTIME_DIR no Wayland compositor can be reached (its socket
// lies in that folder unless WAYLAND_DISPLAY is a full path), and SDL's probe
// of it only makes the Wayland library print an error at every start. The
// video drivers are then tried without it; a driver named by the user
// (SDL_VIDEODRIVER) always wins. The on-demand drivers stay out of the list
// as they are out of SDL's own probe.
void SkipUnreachableWayland() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  if ((runtime && *runtime) || (wayland && wayland[0] == '/') || (chosen && *chosen)) return;
  std::string drivers;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const std::string_view d = SDL_GetVideoDriver(i);
    if (d == "wayland" || d == "offscreen" || d == "dummy" || d == "evdev") continue;
    if (!drivers.empty()) drivers += ',';
    drivers += d;
  }
  if (!drivers.empty()) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, drivers.c_str(), SDL_HINT_DEFAULT);
}

}  // namespace

Window::Window() : impl_(std::make_unique<Impl>()) {}

std::unique_ptr<Window> Window::Create(const WindowOptions& o, std::string* error) {
  auto fail = [&](const std::string& what) -> std::unique_ptr<Window> {
    if (error) *error = what + ": " + SDL_GetError();
    return nullptr;
  };
  // A press that gives the window the input focus is delivered as a press,
  // as on Windows: without this the X11 back end drops a press that comes
  // within a few milliseconds of the focus (the first click under a display
  // without a window manager, where focus follows the pointer).
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (!SDL_WasInit(SDL_INIT_VIDEO)) SkipUnreachableWayland();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("video");
  std::unique_ptr<Window> w(new Window());
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (o.openGL) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, o.depthBits);
    flags |= SDL_WINDOW_OPENGL;
  }
  if (!o.visible) flags |= SDL_WINDOW_HIDDEN;
  if (!o.borders) flags |= SDL_WINDOW_BORDERLESS;
  if (o.topMost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  w->impl_->caption = o.caption;
  w->impl_->topMost = o.topMost;
  w->impl_->borders = o.borders;
  w->impl_->window = SDL_CreateWindow(
      Cp1252ToUtf8(o.caption).c_str(), TwipsToPixels(o.leftTwips), TwipsToPixels(o.topTwips),
      std::max(1, TwipsToPixels(o.widthTwips)), std::max(1, TwipsToPixels(o.heightTwips)), flags);
  if (!w->impl_->window) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("window");
  }
  if (o.openGL) {
    w->impl_->gl = SDL_GL_CreateContext(w->impl_->window);
    if (!w->impl_->gl) {
      auto r = fail("OpenGL context");
      return r;  // the destructor closes the window
    }
    SDL_GL_MakeCurrent(w->impl_->window, w->impl_->gl);
    PinLoadedLibraries();
  }
  Registry()[w->Id()] = w.get();
  return w;
}

Window::~Window() {
  if (!impl_->window) return;
  Registry().erase(Id());
  if (impl_->gl) SDL_GL_DeleteContext(impl_->gl);
  SDL_DestroyWindow(impl_->window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

uint32_t Window::Id() const { return SDL_GetWindowID(impl_->window); }

Window* Window::FromId(uint32_t id) {
  auto it = Registry().find(id);
  if (it != Registry().end()) return it->second;
  // Events without a window (some injected ones) go to the only window.
  if (id == 0 && Registry().size() == 1) return Registry().begin()->second;
  return nullptr;
}

void Window::SetCaption(std::string_view cp1252) {
  impl_->caption = std::string(cp1252);
  SDL_SetWindowTitle(impl_->window, Cp1252ToUtf8(cp1252).c_str());
}

const std::string& Window::Caption() const { return impl_->caption; }

void Window::Move(int left, int top, int width, int height) {
  SDL_SetWindowPosition(impl_->window, TwipsToPixels(left), TwipsToPixels(top));
  SDL_SetWindowSize(impl_->window, std::max({1, impl_->minWidth, TwipsToPixels(width)}),
                    std::max({1, impl_->minHeight, TwipsToPixels(height)}));
}

void Window::SetMinimumClientSize(int width, int height) {
  impl_->minWidth = std::max(0, width);
  impl_->minHeight = std::max(0, height);
  // SDL takes no zero: a 1-pixel minimum is none.
  SDL_SetWindowMinimumSize(impl_->window, std::max(1, width), std::max(1, height));
}

int Window::LeftTwips() const {
  int x, y;
  SDL_GetWindowPosition(impl_->window, &x, &y);
  return PixelsToTwips(x);
}

int Window::TopTwips() const {
  int x, y;
  SDL_GetWindowPosition(impl_->window, &x, &y);
  return PixelsToTwips(y);
}

int Window::WidthTwips() const { return PixelsToTwips(ClientWidth()); }
int Window::HeightTwips() const { return PixelsToTwips(ClientHeight()); }

int Window::ClientWidth() const {
  int w, h;
  SDL_GetWindowSize(impl_->window, &w, &h);
  return w;
}

int Window::ClientHeight() const {
  int w, h;
  SDL_GetWindowSize(impl_->window, &w, &h);
  return h;
}

void Window::DrawableSize(int* width, int* height) const {
  if (impl_->gl)
    SDL_GL_GetDrawableSize(impl_->window, width, height);
  else
    SDL_GetWindowSize(impl_->window, width, height);
}

// Drivers without window management (offscreen) ignore the border and
// top-most requests; what was set is what the program reads back.
void Window::SetBorders(bool on) {
  impl_->borders = on;
  SDL_SetWindowBordered(impl_->window, on ? SDL_TRUE : SDL_FALSE);
}

bool Window::Borders() const { return impl_->borders; }

void Window::SetTopMost(bool on) {
  impl_->topMost = on;
  SDL_SetWindowAlwaysOnTop(impl_->window, on ? SDL_TRUE : SDL_FALSE);
}

bool Window::TopMost() const { return impl_->topMost; }

void Window::SetState(WindowState state) {
  // Drivers without window management (offscreen) ignore these requests;
  // the state is then what was set, as the form's property would be.
  impl_->state = state;
  switch (state) {
    case WindowState::Normal: SDL_RestoreWindow(impl_->window); break;
    case WindowState::Minimised: SDL_MinimizeWindow(impl_->window); break;
    case WindowState::Maximised: SDL_MaximizeWindow(impl_->window); break;
  }
}

WindowState Window::State() const { return impl_->state; }

void Window::NoteStateFromSystem(WindowState state) { impl_->state = state; }

void Window::Show() { SDL_ShowWindow(impl_->window); }
void Window::Hide() { SDL_HideWindow(impl_->window); }

bool Window::Visible() const {
  return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_SHOWN) != 0;
}

void Window::Activate() {
  SDL_RaiseWindow(impl_->window);
  SDL_SetWindowInputFocus(impl_->window);
}

bool Window::ReparentInto(uint64_t host, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(impl_->window, &info) || info.subsystem != SDL_SYSWM_X11)
    return fail("the window system is not X11");
  // Xlib is loaded only here: SDL loads it itself, and nothing else of the
  // program needs it.
  void* x11 = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
  if (!x11) return fail("libX11 not available");
  using ReparentFn = int (*)(Display*, ::Window, ::Window, int, int);
  using SyncFn = int (*)(Display*, int);
  using ErrorFn = int (*)(Display*, XErrorEvent*);
  using SetHandlerFn = ErrorFn (*)(ErrorFn);
  auto reparent = reinterpret_cast<ReparentFn>(dlsym(x11, "XReparentWindow"));
  auto sync = reinterpret_cast<SyncFn>(dlsym(x11, "XSync"));
  auto setHandler = reinterpret_cast<SetHandlerFn>(dlsym(x11, "XSetErrorHandler"));
  if (!reparent || !sync || !setHandler) {
    dlclose(x11);
    return fail("libX11 lacks XReparentWindow");
  }
  // A host id that names no window makes the server answer with an error;
  // catch it instead of letting Xlib end the program.
  static bool failed;
  failed = false;
  ErrorFn old = setHandler([](Display*, XErrorEvent*) {
    failed = true;
    return 0;
  });
  reparent(info.info.x11.display, info.info.x11.window, static_cast<::Window>(host), 0, 0);
  sync(info.info.x11.display, 0);
  setHandler(old);
  dlclose(x11);
  if (failed) return fail("no host window " + std::to_string(host));
  return true;
}

bool Window::HasGL() const { return impl_->gl != nullptr; }

bool Window::MakeCurrent() {
  return impl_->gl && SDL_GL_MakeCurrent(impl_->window, impl_->gl) == 0;
}

void Window::ReleaseCurrent() {
  if (impl_->window) SDL_GL_MakeCurrent(impl_->window, nullptr);
}

void Window::SwapBuffers() {
  if (impl_->gl) SDL_GL_SwapWindow(impl_->window);
}

void Window::SetHandlers(InputHandlers handlers) { impl_->handlers = std::move(handlers); }

const InputHandlers& Window::Handlers() const { return impl_->handlers; }

int DisplayCount() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
  return std::max(0, SDL_GetNumVideoDisplays());
}

bool DisplayBounds(int index, int* x, int* y, int* width, int* height) {
  SDL_Rect r;
  if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDisplayBounds(index, &r) != 0) return false;
  *x = r.x;
  *y = r.y;
  *width = r.w;
  *height = r.h;
  return true;
}

void Window::SetPointerShape(PointerShape shape) {
  impl_->pointer = shape;
  // A video driver without pointers (offscreen) makes none; the shape is
  // still recorded.
  if (SDL_Cursor* c = SystemPointer(shape)) SDL_SetCursor(c);
}

PointerShape Window::PointerShapeNow() const { return impl_->pointer; }

}  // namespace plat
