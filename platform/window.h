// A top-level window of the program, with an optional OpenGL context
// (compatibility profile, double buffered). Geometry is given in twips,
// 15 to the pixel, as the program's settings hold it; the client area and
// the pointer are in pixels. Input reaches the handlers through the event
// loop (event_loop.h) in the program's terms (input_map.h).
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace plat {

constexpr int kTwipsPerPixel = 15;
inline int TwipsToPixels(int twips) {
  return static_cast<int>(std::lround(twips / double(kTwipsPerPixel)));
}
inline int PixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

// The mouse pointer's shape over the program's windows.
enum class PointerShape { Arrow, Crosshair, Wait };

// The values of the form's window state.
enum class WindowState { Normal = 0, Minimised = 1, Maximised = 2 };

// What the window delivers. Key codes are virtual-key codes, shift the mask
// 1 Shift / 2 Ctrl / 4 Alt, buttons 1 left / 2 right / 4 middle, x and y
// client pixels (y downwards). Unset handlers are skipped.
struct InputHandlers {
  std::function<void(int keyCode, int shift)> keyDown;
  std::function<void(int keyCode, int shift)> keyUp;
  std::function<void(int charCode)> keyPress;  // a Windows-1252 code
  std::function<void(int button, int shift, float x, float y)> mouseDown;
  std::function<void(int buttons, int shift, float x, float y)> mouseMove;  // buttons held
  std::function<void(int button, int shift, float x, float y)> mouseUp;
  // Replaces the second press of a double click (its release still comes).
  std::function<void()> dblClick;
  // The wheel message's parameters: lParam the pointer's screen position
  // (y high word, x low word), wParam the wheel word (input_map.h).
  std::function<void(int32_t lParam, int32_t wParam)> wheel;
  std::function<void()> resize;  // size or window state changed
  std::function<void()> paint;   // the window system asks for a repaint
  std::function<void()> close;   // the user asks to close the window
};

struct WindowOptions {
  std::string caption;  // Windows-1252
  int leftTwips = 0, topTwips = 0;
  int widthTwips = 640 * kTwipsPerPixel, heightTwips = 480 * kTwipsPerPixel;
  bool openGL = true;
  bool visible = true;
  bool borders = true;
  bool topMost = false;
  int depthBits = 16;
};

class Window {
 public:
  // nullptr when the window (or its GL context) cannot be made; error then
  // says why.
  static std::unique_ptr<Window> Create(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // The window system's id of this window (the event loop's routing key).
  uint32_t Id() const;
  // The window behind an id, or nullptr.
  static Window* FromId(uint32_t id);

  void SetCaption(std::string_view cp1252);
  const std::string& Caption() const;

  // Outer position and client size, in twips.
  void Move(int leftTwips, int topTwips, int widthTwips, int heightTwips);
  int LeftTwips() const;
  int TopTwips() const;
  int WidthTwips() const;
  int HeightTwips() const;
  // Client area in pixels (the units of the pointer), and the GL drawable
  // in pixels (larger on scaled displays).
  int ClientWidth() const;
  int ClientHeight() const;
  void DrawableSize(int* width, int* height) const;
  // The smallest client area (pixels) the user can size the window to,
  // which Move keeps as well; (0, 0), the start, sets none.
  void SetMinimumClientSize(int width, int height);

  void SetBorders(bool on);
  bool Borders() const;
  void SetTopMost(bool on);
  bool TopMost() const;
  // The state last set, or as the window system changed it since.
  void SetState(WindowState state);
  WindowState State() const;
  void Show();
  void Hide();
  bool Visible() const;
  // Raises the window and gives it the input focus.
  void Activate();

  // The system's pointer of that shape while the pointer is over the
  // window; the shape last set (Arrow at first).
  void SetPointerShape(PointerShape shape);
  PointerShape PointerShapeNow() const;

  // Places this window inside the host window with that id (an X11 window
  // id; on Windows a window handle): the program embedded in another
  // program's window. False, with the reason, when the window system is not
  // X11 (on Linux) or the host does not exist.
  bool ReparentInto(uint64_t hostWindowId, std::string* error);

  bool HasGL() const;
  bool MakeCurrent();
  // Leaves no GL context current on this thread.
  void ReleaseCurrent();
  void SwapBuffers();

  void SetHandlers(InputHandlers handlers);
  const InputHandlers& Handlers() const;

  // Called by the event loop when the window system changed the state.
  void NoteStateFromSystem(WindowState state);

 private:
  Window();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Pixel bounds of a display (0 = the primary); false when there is none.
bool DisplayBounds(int index, int* x, int* y, int* width, int* height);
int DisplayCount();

}  // namespace plat
