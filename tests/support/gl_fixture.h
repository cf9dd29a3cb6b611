// A gtest fixture for drawing tests: one offscreen context per test suite
// (opening one costs tens of milliseconds), a pixel-unit projection and the
// graphics toolkit's own state reset before every test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "app/gfx/gfx_state.h"
#include "tests/support/gl_harness.h"

namespace vt::test {

class GlTest : public ::testing::Test {
 public:
  GlHarness& gl() { return *gl_; }

 protected:
  static constexpr int kWidth = 256, kHeight = 256;

  static void SetUpTestSuite() { gl_ = std::make_unique<GlHarness>(kWidth, kHeight); }
  static void TearDownTestSuite() { gl_.reset(); }

  void SetUp() override {
    ASSERT_TRUE(gl_ && gl_->ok()) << (gl_ ? gl_->error() : "no harness");
    gl_->SetPixelOrtho();
    gl_->Clear();
    glColor4f(1, 1, 1, 1);
    glLineWidth(1);
    glListBase(0);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_LINE_STIPPLE);
    GlHarness::DrainErrors();
    MatrixDepth = 0;
    PenX = PenY = PenZ = PenHeight = 0;
    TextCodes.fill(0);
    ViewLat = ViewLon = ViewScale = 0;
    TextTraceOn = false;
    TextTraceLog.clear();
  }

  static inline std::unique_ptr<GlHarness> gl_;
};

// The model-view stack depth OpenGL itself reports.
inline int GlModelviewDepth() {
  GLint d = 0;
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &d);
  return d;
}

inline float GlFloat(GLenum what) {
  GLfloat v = 0;
  glGetFloatv(what, &v);
  return v;
}

inline int GlInt(GLenum what) {
  GLint v = 0;
  glGetIntegerv(what, &v);
  return v;
}

}  // namespace vt::test
