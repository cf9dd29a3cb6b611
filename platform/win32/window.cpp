// The program's windows on Windows: one window class, a WGL context on the
// window's own device context (legacy OpenGL, RGBA, double buffered), and
// geometry kept in the same terms as on the other window systems: outer
// position, client size.
#include "platform/window.h"

#include <windows.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/win32/window_events.h"

namespace plat {

// The getters for caption, state, borders, top-most and pointer answer from here, not from the
// system; position and size are read from the system each time. hwnd is null until Create has made
// the window, and dc and gl stay null for a window made without OpenGL.
struct Window::Impl {
  HWND hwnd = nullptr;
  HDC dc = nullptr;
  HGLRC gl = nullptr;
  std::string caption;
  WindowState state = WindowState::Normal;
  bool topMost = false;
  bool borders = true;
  PointerShape pointer = PointerShape::Arrow;
  InputHandlers handlers;
  int minWidth = 0, minHeight = 0;  // client pixels; 0 = none
};

namespace {

constexpr wchar_t kClassName[] = L"VeltraneWindow";
// The frame of a window with borders; without them a window is a bare
// pop-up (a child, once placed into a host window).
constexpr DWORD kFramed = WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// Never destroyed: a window held by a static of the program may outlive
// the map at process exit.
std::map<uint32_t, Window*>& Registry() {
  // The map owns nothing: Create adds a plain pointer and the destructor takes it out.
  static auto* windows = new std::map<uint32_t, Window*>;
  return *windows;
}

std::string LastError() {
  // Read first, before FormatMessageA can replace the thread's code with its own. A code without a
  // system text comes out as "error " and its number.
  DWORD code = GetLastError();
  char text[256] = {};
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           code, 0, text, sizeof text, nullptr);
  while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n' || text[n - 1] == ' ')) --n;
  return n > 0 ? std::string(text, n) : "error " + std::to_string(code);
}

// The static runs the registration on the first call; later calls get the stored result, a failure
// included.
bool RegisterClassOnce() {
  static const bool registered = [] {
    WNDCLASSEXW c{};
    c.cbSize = sizeof c;
    // A device context of its own: the GL context stays bound to it.
    c.style = CS_OWNDC | CS_HREDRAW | CS_VREDRAW;
    c.lpfnWndProc = win32::WindowProcedure;
    c.hInstance = GetModuleHandleW(nullptr);
    c.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    c.hCursor = nullptr;  // the pointer is set on WM_SETCURSOR
    c.hbrBackground = nullptr;  // GL paints everything
    c.lpszClassName = kClassName;
    return RegisterClassExW(&c) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  return registered;
}

DWORD StyleFor(bool borders) {
  // OpenGL needs both clip styles on a window it draws to. WS_VISIBLE is left out, so a new window
  // stays hidden until Show.
  return WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (borders ? (WS_OVERLAPPED | kFramed) : WS_POPUP);
}

// The outer size of a window whose client area has that size.
SIZE OuterSize(HWND hwnd, int clientWidth, int clientHeight) {
  // The rectangle grows outwards by the frame: with 8 pixels at the sides and bottom and 31 at the
  // top, a client area of 640 by 480 gives 656 by 519. The styles are read from the window itself,
  // so a new style has to be set before this is called.
  RECT r{0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE)));
  return {r.right - r.left, r.bottom - r.top};
}

// WGL demands this order: device context, pixel format, context, then making it current. After a
// failure *dc may already be set; Create leaves its release to the destructor.
bool SetUpGL(HWND hwnd, int depthBits, HDC* dc, HGLRC* gl, std::string* error) {
  *dc = GetDC(hwnd);
  PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  pfd.iPixelType = PFD_TYPE_RGBA;
  // 8 bits a colour as on the other window systems; the closest format the
  // display has is taken.
  pfd.cColorBits = 24;
  // The field is a single byte: clamping turns a request for 300 into 32, where a bare cast would
  // give 44.
  pfd.cDepthBits = static_cast<BYTE>(std::clamp(depthBits, 0, 32));
  pfd.iLayerType = PFD_MAIN_PLANE;
  int format = *dc ? ChoosePixelFormat(*dc, &pfd) : 0;
  if (format == 0) {
    if (error) *error = "OpenGL context: no pixel format: " + LastError();
    return false;
  }
  // The system lets a window's pixel format be set only once, so another depth needs a new window.
  if (!SetPixelFormat(*dc, format, &pfd)) {
    if (error) *error = "OpenGL context: pixel format not set: " + LastError();
    return false;
  }
  *gl = wglCreateContext(*dc);
  if (!*gl) {
    if (error) *error = "OpenGL context: " + LastError();
    return false;
  }
  // The new context is left current on this thread in place of any other, so the caller can issue
  // GL calls as soon as Create returns.
  wglMakeCurrent(*dc, *gl);
  return true;
}

HCURSOR SystemPointer(PointerShape shape) {
  LPCWSTR id = shape == PointerShape::Crosshair ? reinterpret_cast<LPCWSTR>(IDC_CROSS)
               : shape == PointerShape::Wait    ? reinterpret_cast<LPCWSTR>(IDC_WAIT)
                                                : reinterpret_cast<LPCWSTR>(IDC_ARROW);
  // Loaded without an instance, these are the system's shared cursors, which must not be
  // destroyed.
  return LoadCursorW(nullptr, id);
}

struct Monitors {
  std::vector<RECT> rects;  // the primary first
};

BOOL CALLBACK CollectMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
  auto* m = reinterpret_cast<Monitors*>(data);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  // TRUE goes on to the next monitor, so one that cannot be queried is merely left out of the
  // list.
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  if (info.dwFlags & MONITORINFOF_PRIMARY)
    m->rects.insert(m->rects.begin(), info.rcMonitor);
  else
    m->rects.push_back(info.rcMonitor);
  return TRUE;
}

Monitors AllMonitors() {
  Monitors m;
  EnumDisplayMonitors(nullptr, nullptr, CollectMonitor, reinterpret_cast<LPARAM>(&m));
  return m;
}

// The smallest client area set for a window (pixels), which the window
// procedure hands the system when the user sizes the window.
std::map<HWND, SIZE>& MinimumClient() {
  // Keyed by the system handle, with an entry only while one side is above 0. The system may reuse
  // a handle, so the destructor has to erase its entry or a later window could inherit the
  // minimum.
  static std::map<HWND, SIZE> sizes;
  return sizes;
}

}  // namespace

namespace win32 {

// Returns false and leaves size alone when the window has no minimum. The frame is added at each
// call from the present style, so a change of borders needs no update of the table.
bool MinimumOuterSize(HWND hwnd, POINT* size) {
  auto it = MinimumClient().find(hwnd);
  if (it == MinimumClient().end()) return false;
  const SIZE s = OuterSize(hwnd, it->second.cx, it->second.cy);
  size->x = s.cx;
  size->y = s.cy;
  return true;
}

std::wstring WideFromCp1252(const std::string& text) {
  if (text.empty()) return {};
  // The first call only counts the wide characters, the second fills them in. The length is
  // passed, so no terminator is counted; a length of 0 would be an error, hence the early return
  // above.
  int n = MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(std::max(n, 0)), L'\0');
  if (n > 0)
    MultiByteToWideChar(1252, 0, text.data(), static_cast<int>(text.size()), out.data(), n);
  return out;
}

}  // namespace win32

Window::Window() : impl_(std::make_unique<Impl>()) {}

// On failure the result is null, and whatever had been made by then is released by the destructor
// as w goes out of scope.
std::unique_ptr<Window> Window::Create(const WindowOptions& o, std::string* error) {
  if (!RegisterClassOnce()) {
    if (error) *error = "window class: " + LastError();
    return nullptr;
  }
  std::unique_ptr<Window> w(new Window());
  Impl& m = *w->impl_;
  m.caption = o.caption;
  m.topMost = o.topMost;
  m.borders = o.borders;
  const DWORD style = StyleFor(o.borders);
  const DWORD exStyle = o.topMost ? WS_EX_TOPMOST : 0;
  // The options give the client size, while CreateWindowExW takes the outer one. A size that comes
  // to 0 pixels is raised to 1.
  RECT r{0, 0, std::max(1, TwipsToPixels(o.widthTwips)), std::max(1, TwipsToPixels(o.heightTwips))};
  AdjustWindowRectEx(&r, style, FALSE, exStyle);
  m.hwnd = CreateWindowExW(exStyle, kClassName, win32::WideFromCp1252(o.caption).c_str(), style,
                           TwipsToPixels(o.leftTwips), TwipsToPixels(o.topTwips), r.right - r.left,
                           r.bottom - r.top, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  if (!m.hwnd) {
    if (error) *error = "window: " + LastError();
    return nullptr;
  }
  // Entered before Show, since ShowWindow sends messages while it runs and FromId should find the
  // window by then.
  Registry()[w->Id()] = w.get();
  if (o.openGL && !SetUpGL(m.hwnd, o.depthBits, &m.dc, &m.gl, error)) return nullptr;  // the destructor closes it
  if (o.visible) w->Show();
  return w;
}

// The table entries go first, while hwnd still yields the id, so FromId no longer finds this
// window when DestroyWindow sends its last messages. Must run on the thread that made the window,
// as DestroyWindow fails on any other.
Window::~Window() {
  Impl& m = *impl_;
  if (!m.hwnd) return;
  Registry().erase(Id());
  MinimumClient().erase(impl_->hwnd);
  win32::DropEvents(Id());
  if (m.gl) {
    // Only this window's own context is released; one of another window stays current.
    if (wglGetCurrentContext() == m.gl) wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(m.gl);
  }
  if (m.dc) ReleaseDC(m.hwnd, m.dc);
  DestroyWindow(m.hwnd);
}

uint32_t Window::Id() const { return win32::IdOf(impl_->hwnd); }

// The pointer is borrowed and ends with its window; an unknown id gives null.
Window* Window::FromId(uint32_t id) {
  auto it = Registry().find(id);
  return it != Registry().end() ? it->second : nullptr;
}

void Window::SetCaption(std::string_view cp1252) {
  // Kept as the Windows-1252 bytes given, so Caption returns them unchanged; only the system gets
  // the wide form.
  impl_->caption = std::string(cp1252);
  SetWindowTextW(impl_->hwnd, win32::WideFromCp1252(impl_->caption).c_str());
}

const std::string& Window::Caption() const { return impl_->caption; }

// Takes twips: left and top place the outer frame, width and height size the client area. The
// minimum holds here too: with a minimum width of 200 pixels, a request that comes to 150 gives
// 200.
void Window::Move(int left, int top, int width, int height) {
  SIZE s = OuterSize(impl_->hwnd, std::max({1, impl_->minWidth, TwipsToPixels(width)}),
                     std::max({1, impl_->minHeight, TwipsToPixels(height)}));
  SetWindowPos(impl_->hwnd, nullptr, TwipsToPixels(left), TwipsToPixels(top), s.cx, s.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

// Takes pixels, unlike Move. The minimum is kept twice, in Impl for Move and in the table for
// sizing by the user, and both must change together. A window already smaller keeps its size until
// it is next sized.
void Window::SetMinimumClientSize(int width, int height) {
  impl_->minWidth = std::max(0, width);
  impl_->minHeight = std::max(0, height);
  if (impl_->minWidth == 0 && impl_->minHeight == 0)
    MinimumClient().erase(impl_->hwnd);
  else
    MinimumClient()[impl_->hwnd] = SIZE{impl_->minWidth, impl_->minHeight};
}

int Window::LeftTwips() const {
  RECT r{};
  GetWindowRect(impl_->hwnd, &r);
  return PixelsToTwips(r.left);
}

int Window::TopTwips() const {
  RECT r{};
  GetWindowRect(impl_->hwnd, &r);
  return PixelsToTwips(r.top);
}

// Client size without the frame, matching what Move takes.
int Window::WidthTwips() const { return PixelsToTwips(ClientWidth()); }
int Window::HeightTwips() const { return PixelsToTwips(ClientHeight()); }

int Window::ClientWidth() const {
  RECT r{};
  GetClientRect(impl_->hwnd, &r);
  return r.right - r.left;
}

int Window::ClientHeight() const {
  RECT r{};
  GetClientRect(impl_->hwnd, &r);
  return r.bottom - r.top;
}

void Window::DrawableSize(int* width, int* height) const {
  // The program is not marked as aware of display scaling, so the system
  // scales the whole window: drawable and client area are the same size.
  *width = ClientWidth();
  *height = ClientHeight();
}

void Window::SetBorders(bool on) {
  Impl& m = *impl_;
  m.borders = on;
  // Measured before the style changes, since the new frame would alter the client area.
  const int cw = ClientWidth(), ch = ClientHeight();
  LONG style = GetWindowLongW(m.hwnd, GWL_STYLE);
  // WS_CHILD and WS_POPUP exclude each other, so a window placed into a host loses its frame
  // without becoming a pop-up.
  const bool child = (style & WS_CHILD) != 0;
  if (on)
    style = (style & ~static_cast<LONG>(WS_POPUP)) | static_cast<LONG>(kFramed);
  else
    style = (style & ~static_cast<LONG>(kFramed)) | (child ? 0 : static_cast<LONG>(WS_POPUP));
  // Has to come before OuterSize, which reads the style back from the window. The system applies
  // the new frame only at the SetWindowPos with SWP_FRAMECHANGED below.
  SetWindowLongW(m.hwnd, GWL_STYLE, style);
  // The client area keeps its size, as on the other window systems.
  UINT flags = SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
  SIZE s{0, 0};
  // A maximised or minimised window has its size from that state, so only the frame is renewed.
  if (IsZoomed(m.hwnd) || IsIconic(m.hwnd))
    flags |= SWP_NOSIZE;
  else
    s = OuterSize(m.hwnd, cw, ch);
  SetWindowPos(m.hwnd, nullptr, 0, 0, s.cx, s.cy, flags);
}

bool Window::Borders() const { return impl_->borders; }

void Window::SetTopMost(bool on) {
  impl_->topMost = on;
  SetWindowPos(impl_->hwnd, on ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

bool Window::TopMost() const { return impl_->topMost; }

void Window::SetState(WindowState state) {
  impl_->state = state;
  // A hidden window takes the state when it is shown, as a form does.
  if (!IsWindowVisible(impl_->hwnd)) return;
  switch (state) {
    case WindowState::Normal: ShowWindow(impl_->hwnd, SW_RESTORE); break;
    case WindowState::Minimised: ShowWindow(impl_->hwnd, SW_MINIMIZE); break;
    case WindowState::Maximised: ShowWindow(impl_->hwnd, SW_MAXIMIZE); break;
  }
}

WindowState Window::State() const { return impl_->state; }

// Only records the state and calls nothing, so noting a change cannot set off another.
void Window::NoteStateFromSystem(WindowState state) { impl_->state = state; }

void Window::Show() {
  HWND h = impl_->hwnd;
  int command = SW_SHOW;
  switch (impl_->state) {
    case WindowState::Maximised: command = SW_SHOWMAXIMIZED; break;
    case WindowState::Minimised: command = SW_SHOWMINIMIZED; break;
    // SW_SHOW would keep a maximised window maximised. That case arises when it is hidden and then
    // given SetState(Normal), which only stores the state.
    case WindowState::Normal: command = IsZoomed(h) || IsIconic(h) ? SW_RESTORE : SW_SHOW; break;
  }
  ShowWindow(h, command);
}

void Window::Hide() { ShowWindow(impl_->hwnd, SW_HIDE); }

bool Window::Visible() const { return IsWindowVisible(impl_->hwnd) != 0; }

void Window::Activate() {
  BringWindowToTop(impl_->hwnd);
  SetForegroundWindow(impl_->hwnd);
  SetFocus(impl_->hwnd);
}

bool Window::ReparentInto(uint64_t hostWindowId, std::string* error) {
  // Windows handles have 32 significant bits, so the narrowing loses nothing of a valid one.
  HWND host = win32::HandleOf(static_cast<uint32_t>(hostWindowId));
  if (!host || !IsWindow(host)) {
    if (error) *error = "no host window " + std::to_string(hostWindowId);
    return false;
  }
  HWND h = impl_->hwnd;
  LONG style = GetWindowLongW(h, GWL_STYLE);
  // SetParent does not touch these style bits, so they are changed beforehand.
  SetWindowLongW(h, GWL_STYLE, (style & ~static_cast<LONG>(WS_POPUP)) | WS_CHILD);
  // SetParent returns the former parent, which can be null on success as well; only an error code
  // cleared beforehand tells a failure apart.
  SetLastError(0);
  if (!SetParent(h, host) && GetLastError() != 0) {
    // Puts the old style back, so that a failed attempt does not leave a child without a host.
    SetWindowLongW(h, GWL_STYLE, style);
    if (error) *error = "host window " + std::to_string(hostWindowId) + ": " + LastError();
    return false;
  }
  return true;
}

bool Window::HasGL() const { return impl_->gl != nullptr; }

bool Window::MakeCurrent() { return impl_->gl && wglMakeCurrent(impl_->dc, impl_->gl); }

// Releases whatever context is current on this thread, even another window's.
void Window::ReleaseCurrent() { wglMakeCurrent(nullptr, nullptr); }

void Window::SwapBuffers() {
  // Without the leading colons the name would find this method instead of the GDI call.
  if (impl_->gl) ::SwapBuffers(impl_->dc);
}

void Window::SetHandlers(InputHandlers handlers) { impl_->handlers = std::move(handlers); }

const InputHandlers& Window::Handlers() const { return impl_->handlers; }

void Window::SetPointerShape(PointerShape shape) {
  impl_->pointer = shape;
  // At once when the pointer is over the window; otherwise on its next
  // WM_SETCURSOR.
  POINT p{};
  if (GetCursorPos(&p) && WindowFromPoint(p) == impl_->hwnd) SetCursor(SystemPointer(shape));
}

PointerShape Window::PointerShapeNow() const { return impl_->pointer; }

int DisplayCount() { return static_cast<int>(AllMonitors().rects.size()); }

// Index 0 is the primary display when it can be queried. The list is read anew at each call, so an
// index may mean another display after a change of monitors. x and y can be negative: a display
// 1920 wide directly left of the primary starts at -1920. On false the outputs are left untouched.
bool DisplayBounds(int index, int* x, int* y, int* width, int* height) {
  Monitors m = AllMonitors();
  if (index < 0 || index >= static_cast<int>(m.rects.size())) return false;
  const RECT& r = m.rects[static_cast<size_t>(index)];
  *x = r.left;
  *y = r.top;
  *width = r.right - r.left;
  *height = r.bottom - r.top;
  return true;
}

namespace win32 {

// SystemPointer is local to this file; this makes it available to the window procedure's side.
HCURSOR PointerFor(PointerShape shape) { return SystemPointer(shape); }

}  // namespace win32

}  // namespace plat
