// Shared set-up of the dialog tests: an offscreen GL context (one per
// suite) with the painter's overlay projection, a client area of 700 x 700
// pixels so that one pixel is one page unit (page x = MouseX - 350, page
// y = 350 - MouseY), the text trace on, virtual time, a working folder of
// the test's own, and the program's state back at its start values.
#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/gfx/gfx_state.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/message_proc.h"
#include "app/ui/pointer_state.h"
#include "platform/clock.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/program_state.h"
#include "tests/support/temp_folder.h"

namespace uitest {

// 10:00:00 local time.
inline constexpr float kStartOfDay = 36000;

class DialogTest : public vt::test::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    plat::SetVirtualClock({2026, 3, 2, 10, 0, 0, 0});
    vt_test::ResetProgramState();
    ClientWidth = ClientHeight = 700;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glFrustum(-1, 1, -1, 1, 1, 20000);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    TextTraceOn = true;
  }
  void TearDown() override {
    TextTraceOn = false;
    TextTraceLog.clear();
    vt_test::ResetProgramState();
    plat::SetRealClock();
  }

  // The pointer at page units (x, y).
  static void PointAt(float x, float y) {
    MouseX = x + 350;
    MouseY = static_cast<int32_t>(std::lround(350 - y));
  }
  // One frame of the dialogs, the trace holding only its texts.
  static void Frame() {
    TextTraceLog.clear();
    MessageProc();
  }
  static std::vector<std::string> Texts(const char* proc) {
    std::vector<std::string> out;
    for (const auto& e : TextTraceLog)
      if (e.proc == proc) out.push_back(e.text);
    return out;
  }
  // A window position in page units (the viewport spans -350..350).
  static double PageX(double winX) { return winX / gl_->width() * 700 - 350; }
  static double PageY(double winY) { return winY / gl_->height() * 700 - 350; }

  vt_test::TempFolder folder_{true};
};

}  // namespace uitest
