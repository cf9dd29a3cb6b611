// Drawing tests of the instrument views (head-up display, standby
// instrument): a 640 x 640 offscreen context whose projection maps view
// units straight to window pixels around the centre (or a wider span for
// views that reach far), the whole process state reset around each test,
// and helpers over the text trace and the feedback stream.
#pragma once

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/core/state_registry.h"
#include "app/gfx/gfx_state.h"
#include "tests/support/gl_fixture.h"

namespace vt::test {

// One drawn text as the expectations give it: where the text procedure was
// asked to put it, in the frame it was called in.
struct Drawn {
  std::string text;
  double x, y;
  bool operator<(const Drawn& o) const {
    if (text != o.text) return text < o.text;
    if (x != o.x) return x < o.x;
    return y < o.y;
  }
};

class InstrumentTest : public GlTest {
 protected:
  static constexpr int kSide = 640;

  static void SetUpTestSuite() { gl_ = std::make_unique<GlHarness>(kSide, kSide); }

  void SetUp() override {
    ResetProcessState();
    GlTest::SetUp();
    ClientWidth = ClientHeight = kSide;
    View(kSide / 2.0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_SMOOTH);
    TextTraceOn = true;
  }
  void TearDown() override {
    glDisable(GL_BLEND);
    ResetProcessState();
  }

  // View units -half..half on both axes across the window, origin centred.
  void View(double half) {
    half_ = half;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-half, half, -half, half, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  // A window coordinate of the feedback stream back in view units.
  double ToView(float w) const { return (w - kSide / 2.0) / (kSide / 2.0) * half_; }

  // The texts the trace recorded from `proc` ("glgText" or "glTextCenter")
  // at the given em size, drawn now (not compiled into a list); centred
  // texts are given back at the centre they were asked for.
  static std::vector<Drawn> Texts(const std::string& proc, double size) {
    std::vector<Drawn> out;
    for (const auto& e : TextTraceLog) {
      if (e.proc != proc || std::fabs(e.size - size) > 1e-6 || std::isnan(e.winX)) continue;
      double x = e.x, y = e.y;
      if (proc == "glTextCenter") {
        x += e.text.size() / 2.0 * size / 2.3;
        y += size / 3.5;
      }
      out.push_back({e.text, x, y});
    }
    return out;
  }
  // The same, only those drawn at one x.
  static std::vector<Drawn> TextsAt(const std::string& proc, double size, double x) {
    std::vector<Drawn> out;
    for (const auto& d : Texts(proc, size))
      if (std::fabs(d.x - x) < 1e-3) out.push_back(d);
    return out;
  }

  // Sorted expectations and results must match text for text, positions
  // within float rounding.
  static void ExpectTexts(std::vector<Drawn> got, std::vector<Drawn> want) {
    auto order = [](const Drawn& a, const Drawn& b) {
      if (a.text != b.text) return a.text < b.text;
      return a.y < b.y;
    };
    std::sort(got.begin(), got.end(), order);
    std::sort(want.begin(), want.end(), order);
    ASSERT_EQ(got.size(), want.size()) << Describe(got);
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].text, want[i].text) << Describe(got);
      EXPECT_NEAR(got[i].x, want[i].x, 1e-3) << got[i].text;
      EXPECT_NEAR(got[i].y, want[i].y, 1e-3) << got[i].text;
    }
  }
  static std::string Describe(const std::vector<Drawn>& v) {
    std::string s = "drawn:";
    for (const auto& d : v)
      s += " \"" + d.text + "\"@(" + std::to_string(d.x) + "," + std::to_string(d.y) + ")";
    return s;
  }

  double half_ = kSide / 2.0;
};

// Compiles, while in scope, stand-in lists that mark where they are called:
// each passes through its own number and draws one point at its origin
// and one at (0, 100) of its frame.
class MarkerLists {
 public:
  explicit MarkerLists(std::vector<GLuint> lists) : lists_(std::move(lists)) {
    for (GLuint l : lists_) {
      glNewList(l, GL_COMPILE);
      glPassThrough(static_cast<GLfloat>(l));
      glBegin(GL_POINTS);
      glVertex2f(0, 0);
      glVertex2f(0, 100);
      glEnd();
      glEndList();
    }
  }
  ~MarkerLists() {
    for (GLuint l : lists_) glDeleteLists(l, 1);
  }
  MarkerLists(const MarkerLists&) = delete;
  MarkerLists& operator=(const MarkerLists&) = delete;

 private:
  std::vector<GLuint> lists_;
};

}  // namespace vt::test
