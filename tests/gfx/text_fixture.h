// Drawing tests of the text procedures: the glyph lists of the three fonts
// built once per suite, the smoothing setting and the trace reset per test.
#pragma once

#include <algorithm>
#include <string>

#include "app/core/settings_state.h"
#include "platform/outline_font.h"
#include "tests/support/font_metrics.h"
#include "tests/support/gl_fixture.h"

namespace vt::test {

class TextTest : public GlTest {
 protected:
  static void SetUpTestSuite() {
    GlTest::SetUpTestSuite();
    if (!gl_->ok()) return;
    using plat::GlyphFormat;
    const struct {
      const char* face;
      unsigned fill, outline;
      double deviation;
    } fonts[] = {{"duvad", 1032, 2032, 0},
                 {"Lucida Console", 41032, 42032, 0},
                 {"Tahoma", 16032, 17032, 1.0}};
    for (const auto& f : fonts) {
      plat::UseFontOutlines(f.face, 32, 170, f.fill, f.deviation, GlyphFormat::kPolygons);
      plat::UseFontOutlines(f.face, 32, 170, f.outline, f.deviation, GlyphFormat::kLines);
    }
  }
  void SetUp() override {
    GlTest::SetUp();
    Settings.FontSmooth = 0;
    TextTraceOn = true;
  }
  void TearDown() override {
    Settings.FontSmooth = 0;
    TextTraceOn = false;
    TextTraceLog.clear();
  }

  // Advance of a display-font character in em.
  static double Adv(char c, const char* file = kDisplayFontFile) {
    return ReadGlyphDesign(file, static_cast<unsigned char>(c)).advance;
  }
  static int ListBase() { return GlInt(GL_LIST_BASE); }
  static float LineWidth() { return GlFloat(GL_LINE_WIDTH); }
  static std::array<float, 4> CurrentColour() {
    std::array<float, 4> c{};
    glGetFloatv(GL_CURRENT_COLOR, c.data());
    return c;
  }
  // Left-most x of the filled polygons of a feedback stream.
  static float MinPolygonX(const std::vector<FeedbackItem>& items) {
    float m = 1e9f;
    for (const auto& p : PolygonsOf(items))
      for (const auto& v : p.v) m = std::min(m, v.x);
    return m;
  }
};

}  // namespace vt::test
