// The INSTRUMENTS page's standby instrument as a user reads it: the
// instructor edition beside the stand-in, MAIN -> INSTRUMENTS with the
// mouse, the aircraft's heading set at the stand-in. The smoothed heading
// is written in digits below the instrument, whole, while the tapes are
// clipped to their boxes: read back from the painted window at 1024 x 768
// and 1920 x 1080 (a framebuffer of the window's size takes the frame, as
// the offscreen drawable keeps the window's first size). The digits are
// what changes below the instrument when the heading does (the map behind
// stays north up and still).
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/core/aircraft_state.h"
#include "app/core/settings_state.h"
#include "app/gfx/gfx_state.h"
#include "app/gfx/page_placement.h"
#include "app/gfx/page_views.h"
#include "app/gfx/standby_state.h"
#include "app/instructor/page_frame.h"
#include "app/program/main_window.h"
#include "app/program/shutdown.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::ClientPoint;
using vt_test::EndHandler;
using vt_test::UserWalk;

// One painted frame of the window, RGB rows from the bottom, read from a
// framebuffer of the window's size.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  const uint8_t* At(int x, int y) const {
    return &rgb[(static_cast<size_t>(y) * width + x) * 3];
  }
};

Picture PaintedWindow() {
  Picture pic;
  plat::Window* w = MainWindow();
  if (!w || !w->MakeCurrent() || !w->Handlers().paint) return pic;
  pic.width = ClientWidth;
  pic.height = ClientHeight;
  GLuint fb = 0, colour = 0, depth = 0;
  glGenFramebuffers(1, &fb);
  glGenRenderbuffers(1, &colour);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, pic.width, pic.height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, pic.width, pic.height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, fb);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    w->Handlers().paint();
    w->MakeCurrent();
    glFinish();
    pic.rgb.resize(static_cast<size_t>(pic.width) * pic.height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pic.width, pic.height, GL_RGB, GL_UNSIGNED_BYTE, pic.rgb.data());
  } else {
    ADD_FAILURE() << "no framebuffer of " << pic.width << " x " << pic.height;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDeleteFramebuffers(1, &fb);
  glDeleteRenderbuffers(1, &colour);
  glDeleteRenderbuffers(1, &depth);
  glDrawBuffer(GL_BACK);
  glReadBuffer(GL_BACK);
  return pic;
}

// A rectangle of window pixels, rows from the bottom.
struct PixelBox {
  int x1 = 1 << 30, y1 = 1 << 30, x2 = -(1 << 30), y2 = -(1 << 30);
  void Grow(int x, int y) {
    x1 = std::min(x1, x);
    y1 = std::min(y1, y);
    x2 = std::max(x2, x);
    y2 = std::max(y2, y);
  }
  bool Empty() const { return x2 < x1; }
};

// The window pixel (rows from the bottom) of a point in page units, as the
// pages are placed in the last frame.
std::pair<int, int> PagePixel(double x, double y) {
  const ClientPoint p = UserWalk::ClientOf(PageFrameZ(), PageFrameX(), PageFrameY(), x, y);
  return {p.x, ClientHeight - p.y};
}

// Window pixels per page unit, at the pages' depth.
double PixelsPerPageUnit() {
  const auto a = PagePixel(0, 0), b = PagePixel(100, 0);
  return (b.first - a.first) / 100.0;
}

// The aircraft turned to `hdg` at the stand-in, and time for the
// instrument's smoothing to close the gap (a tenth per frame).
void TurnTo(UserWalk& walk, double hdg) {
  auto a = walk.sim().server().AircraftState();
  a.headingDeg = hdg;
  walk.sim().server().SetAircraftState(a);
  walk.Ticks(150);
}

TEST(InstrumentsPageWalk, TheStandbyHeadingDigitsShowWholeBelowTheInstrument) {
  EndHandler ending;
  UserWalk walk;
  ASSERT_TRUE(walk.PressPageItem("INSTRU-/MENTS"));
  ASSERT_EQ(CurrentPage, "INSTRUMENTS");
  ASSERT_FALSE(Settings.AircraftHeading) << "the map behind must stay north up";
  for (const auto& size : {std::pair{1024, 768}, std::pair{1920, 1080}}) {
    SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
    walk.Resize(size.first, size.second);
    TurnTo(walk, 123);
    ASSERT_NEAR(IsisHeading, 123, 0.01);
    const Picture a = PaintedWindow();
    TurnTo(walk, 300);
    ASSERT_NEAR(IsisHeading, 300, 0.01);
    const Picture b = PaintedWindow();
    ASSERT_EQ(a.rgb.size(), b.rgb.size());
    ASSERT_FALSE(a.rgb.empty());

    // Where the digits go: their base line 150 instrument units below the
    // instrument's centre, rising about 7 units, written from the centre
    // rightwards; below the lowest part of the instrument (its deviation
    // scale, 111 units down).
    const double s = kPageIsisScale;
    const auto [left, bottom] = PagePixel(kPageIsisX - 2, kPageIsisY - 156 * s);
    const auto [right, top] = PagePixel(kPageAreaRight, kPageIsisY - 112 * s);
    // Everything that changed with the heading below the instrument, in
    // the whole window.
    PixelBox changed;
    int count = 0;
    for (int y = 0; y < a.height; ++y)
      for (int x = 0; x < a.width; ++x) {
        if (y > top || x < left) continue;
        const uint8_t *p = a.At(x, y), *q = b.At(x, y);
        if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) < 12) continue;
        ++count;
        changed.Grow(x, y);
      }
    ASSERT_FALSE(changed.Empty()) << "no heading digits below the instrument";
    EXPECT_GT(count, 20);
    // Whole and where they belong: at least as tall as a digit (5 of its
    // 7 units), inside the band, the page area and so the window.
    const double perUnit = PixelsPerPageUnit();
    EXPECT_GE(changed.y2 - changed.y1 + 1, 5 * s * perUnit);
    EXPECT_GE(changed.y1, bottom);
    EXPECT_LE(changed.x2, right);
    EXPECT_GE(changed.y1, PagePixel(kPageAreaLeft, kPageAreaBottom).second) << "below the page area";
    EXPECT_GE(changed.y1, 0);
    EXPECT_LT(changed.x2, a.width);
  }
}

}  // namespace
