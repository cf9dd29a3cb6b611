#include "tests/support/gl_harness.h"

#include <cstdlib>

namespace vt::test {

GlHarness::GlHarness(int width, int height) : width_(width), height_(height) {
  // No window system in CI: the offscreen driver renders through EGL into
  // a pbuffer. A developer may still pick another driver to watch a test.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // The program's own window code makes the context, so tests draw on the
  // context settings the program uses.
  plat::WindowOptions o;
  o.caption = "test";
  o.widthTwips = plat::PixelsToTwips(width);
  o.heightTwips = plat::PixelsToTwips(height);
  o.visible = false;
  window_ = plat::Window::Create(o, &error_);
  if (!window_) return;
  // Read back what was just drawn, before any swap.
  glDrawBuffer(GL_BACK);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  SetPixelOrtho();
  DrainErrors();
}

GlHarness::~GlHarness() = default;

void GlHarness::ReleaseCurrent() { window_->ReleaseCurrent(); }

void GlHarness::MakeCurrent() { window_->MakeCurrent(); }

void GlHarness::SetPixelOrtho() {
  glViewport(0, 0, width_, height_);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, width_, 0, height_, -1000, 1000);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void GlHarness::Clear(float r, float g, float b, float a) {
  glClearColor(r, g, b, a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Rgba GlHarness::ReadPixel(int x, int y) const {
  glFinish();
  float px[4] = {0, 0, 0, 0};
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_FLOAT, px);
  return {px[0], px[1], px[2], px[3]};
}

int GlHarness::InkCount(int x0, int y0, int x1, int y1) const {
  if (x1 <= x0 || y1 <= y0) return 0;
  glFinish();
  const int w = x1 - x0, h = y1 - y0;
  std::vector<unsigned char> px(static_cast<size_t>(w) * h * 4);
  glReadPixels(x0, y0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  int n = 0;
  for (size_t i = 0; i < px.size(); i += 4)
    if (px[i] > 127 || px[i + 1] > 127 || px[i + 2] > 127) ++n;
  return n;
}

namespace {

// GL_3D_COLOR in RGBA mode: x, y, z and four colour components.
constexpr int kVertexFloats = 7;

FeedbackVertex ReadVertex(const float* f) {
  return {f[0], f[1], f[2], {f[3], f[4], f[5], f[6]}};
}

// Parses a complete feedback buffer of `count` floats; false on a token it
// does not know (the stream is then not trusted).
bool Parse(const std::vector<float>& buf, int count, std::vector<FeedbackItem>& out) {
  int i = 0;
  auto need = [&](int n) { return i + n <= count; };
  while (i < count) {
    const int token = static_cast<int>(buf[i++]);
    FeedbackItem item;
    int vertices = 0;
    switch (token) {
      case GL_POINT_TOKEN:
        item.kind = FeedbackItem::kPoint;
        vertices = 1;
        break;
      case GL_LINE_TOKEN:
        item.kind = FeedbackItem::kLine;
        vertices = 2;
        break;
      case GL_LINE_RESET_TOKEN:
        item.kind = FeedbackItem::kLine;
        item.reset = true;
        vertices = 2;
        break;
      case GL_POLYGON_TOKEN:
        if (!need(1)) return false;
        item.kind = FeedbackItem::kPolygon;
        vertices = static_cast<int>(buf[i++]);
        break;
      case GL_BITMAP_TOKEN:
        item.kind = FeedbackItem::kBitmap;
        vertices = 1;
        break;
      case GL_DRAW_PIXEL_TOKEN:
      case GL_COPY_PIXEL_TOKEN:
        item.kind = FeedbackItem::kPixels;
        vertices = 1;
        break;
      case GL_PASS_THROUGH_TOKEN:
        if (!need(1)) return false;
        item.kind = FeedbackItem::kPassThrough;
        item.passThrough = buf[i++];
        break;
      default:
        return false;
    }
    if (vertices < 0 || !need(vertices * kVertexFloats)) return false;
    for (int k = 0; k < vertices; ++k, i += kVertexFloats) item.v.push_back(ReadVertex(&buf[i]));
    out.push_back(std::move(item));
  }
  return true;
}

std::vector<FeedbackItem> OfKind(const std::vector<FeedbackItem>& items, FeedbackItem::Kind k) {
  std::vector<FeedbackItem> out;
  for (const auto& it : items)
    if (it.kind == k) out.push_back(it);
  return out;
}

}  // namespace

std::vector<FeedbackItem> GlHarness::CaptureFeedback(const std::function<void()>& draw) const {
  return CaptureFeedbackOnCurrentContext(draw);
}

std::vector<FeedbackItem> CaptureFeedbackOnCurrentContext(const std::function<void()>& draw) {
  std::vector<FeedbackItem> items;
  for (size_t size = 1 << 14; size <= (size_t{1} << 26); size *= 4) {
    std::vector<float> buf(size);
    glFeedbackBuffer(static_cast<GLsizei>(size), GL_3D_COLOR, buf.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    if (used < 0) continue;  // overflow: draw again into a larger buffer
    items.clear();
    if (!Parse(buf, used, items)) items.clear();
    return items;
  }
  return items;
}

std::vector<GLenum> GlHarness::DrainErrors() {
  std::vector<GLenum> errors;
  // A context without a current binding reports GL_INVALID_OPERATION for
  // ever; the bound keeps such a poll finite.
  for (int k = 0; k < 64; ++k) {
    const GLenum e = glGetError();
    if (e == GL_NO_ERROR) break;
    errors.push_back(e);
  }
  return errors;
}

std::vector<FeedbackItem> LinesOf(const std::vector<FeedbackItem>& items) {
  return OfKind(items, FeedbackItem::kLine);
}
std::vector<FeedbackItem> PolygonsOf(const std::vector<FeedbackItem>& items) {
  return OfKind(items, FeedbackItem::kPolygon);
}

}  // namespace vt::test
