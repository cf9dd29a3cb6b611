// An offscreen OpenGL context for tests: SDL's offscreen video driver with
// Mesa's software rasteriser, a legacy (compatibility) context, a hidden
// window of a chosen size, no X server. Helpers read pixels back, capture
// geometry through OpenGL feedback (GL_3D_COLOR) and poll list names and
// errors, so tests check what OpenGL really drew.
#pragma once

#include <GL/gl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window.h"

namespace vt::test {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;  // 0..1
};

// One vertex as feedback reports it: window coordinates (pixels, origin at
// the bottom left; z in 0..1 depth units) and the colour after lighting.
struct FeedbackVertex {
  float x = 0, y = 0, z = 0;
  Rgba color;
};

// One primitive of the feedback stream. Lines drawn as strips or loops come
// as separate segments; `reset` is set for GL_LINE_RESET_TOKEN, which an
// implementation may or may not send at the start of a strip (Mesa does not
// unless stippling), so tests do not rely on it. Filled quads and
// rectangles may come back split into triangles.
struct FeedbackItem {
  enum Kind { kPoint, kLine, kPolygon, kBitmap, kPixels, kPassThrough } kind = kPoint;
  bool reset = false;
  std::vector<FeedbackVertex> v;  // 1 for points, 2 for lines, n for polygons
  float passThrough = 0;          // the value of a glPassThrough marker
};

// Known limits of Mesa 22.3's feedback mode (what runs here), which the
// drawing code works around: inside one display list, everything after a
// GL_LINE_LOOP up to the next state change is missing from the feedback
// (it still draws), and a list mixing triangle strips and fans can crash
// it. Test such lists by pixels, or feed back the drawing calls directly.
class GlHarness {
 public:
  // Opens a hidden window of width x height pixels with a current
  // compatibility context. Sets SDL_VIDEODRIVER=offscreen unless the
  // environment chose a driver. ok() tells whether it worked.
  GlHarness(int width, int height);
  ~GlHarness();
  GlHarness(const GlHarness&) = delete;
  GlHarness& operator=(const GlHarness&) = delete;

  bool ok() const { return window_ != nullptr; }
  const std::string& error() const { return error_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // Detaches the context from the thread (OpenGL calls then do nothing and
  // return 0, as before a window has its context) and attaches it again.
  void ReleaseCurrent();
  void MakeCurrent();

  // Viewport over the whole window, projection and model-view set so that
  // one model unit is one pixel with (0, 0) at the bottom-left corner.
  void SetPixelOrtho();
  // Clears the colour buffer to the given colour.
  void Clear(float r = 0, float g = 0, float b = 0, float a = 0);
  // glFinish, then the colour of the pixel at (x, y), origin bottom left.
  Rgba ReadPixel(int x, int y) const;
  // Counts pixels in the rectangle [x0, x1) x [y0, y1) whose colour has any
  // component above 0.5 (ink on a black background).
  int InkCount(int x0, int y0, int x1, int y1) const;
  // Runs draw() in feedback mode (GL_3D_COLOR) and parses what it produced;
  // the buffer grows until the whole stream fits.
  std::vector<FeedbackItem> CaptureFeedback(const std::function<void()>& draw) const;
  static bool IsList(GLuint list) { return glIsList(list) == GL_TRUE; }
  // Reads every pending error flag; returns them in the order read.
  static std::vector<GLenum> DrainErrors();

 private:
  int width_ = 0, height_ = 0;
  std::unique_ptr<plat::Window> window_;
  std::string error_;
};

// GlHarness::CaptureFeedback on whatever context is current (the program's
// own main window in a walk of the whole program).
std::vector<FeedbackItem> CaptureFeedbackOnCurrentContext(const std::function<void()>& draw);

// Only the vertices of the line segments of a feedback stream, in order.
std::vector<FeedbackItem> LinesOf(const std::vector<FeedbackItem>& items);
std::vector<FeedbackItem> PolygonsOf(const std::vector<FeedbackItem>& items);

}  // namespace vt::test
