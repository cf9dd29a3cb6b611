// A gtest fixture for drawing tests: one offscreen context per test suite
// (opening one costs tens of milliseconds), a pixel-unit projection and the
// graphics toolkit's own state reset before every test. The display lists a
// test compiled go with it: those the suite made before its first test
// (glyphs built once) stay, any other would be drawn by the next test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/gfx/gfx_state.h"
#include "tests/support/gl_harness.h"

namespace vt::test {

class GlTest : public ::testing::Test {
 public:
  GlHarness& gl() { return *gl_; }

 protected:
  static constexpr int kWidth = 256, kHeight = 256;

  static void SetUpTestSuite() {
    gl_ = std::make_unique<GlHarness>(kWidth, kHeight);
    suiteLists_.clear();
  }
  static void TearDownTestSuite() {
    gl_.reset();
    suiteLists_.clear();
  }

  void SetUp() override {
    ASSERT_TRUE(gl_ && gl_->ok()) << (gl_ ? gl_->error() : "no harness");
    DropListsOfEarlierTests();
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

 private:
  // The program's list numbers lie below 2^16; its navaid pieces from 2^20.
  static constexpr GLuint kProgramLists = 1u << 16, kPieceLists = 1u << 20;
  static void DropListsOfEarlierTests() {
    if (suiteLists_.empty()) {
      suiteLists_.assign(kProgramLists, false);
      for (GLuint l = 1; l < kProgramLists; ++l) suiteLists_[l] = glIsList(l) == GL_TRUE;
      return;
    }
    for (GLuint l = 1; l < kProgramLists; ++l)
      if (!suiteLists_[l] && glIsList(l)) glDeleteLists(l, 1);
    glDeleteLists(kPieceLists, kProgramLists);
  }
  // Which lists the suite made before its first test; empty until then.
  static inline std::vector<bool> suiteLists_;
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
