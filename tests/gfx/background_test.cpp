/*
 * Sets the background flags, calls SetBackground and reads OpenGL's clear colour back to see which
 * flag won. The flags and the green level are globals that SetBackground reads, and the level is
 * also written back, so the fixture resets them before each test.
 */
#include "app/gfx/background.h"

#include <array>

#include "app/core/settings_state.h"
#include "tests/support/gl_fixture.h"

namespace {

class Background : public vt::test::GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    Settings.BackGroundGreen = false;
    Settings.GreenLevel = 0;
    BackGroundWhite = BackGroundBlue = InstBlack = BackGroundWorld = false;
  }
  static std::array<float, 4> ClearColour() {
    std::array<float, 4> c{};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, c.data());
    return c;
  }
};

TEST_F(Background, PrecedenceGreenWhiteBlueBlack) {
  struct Row {
    const char* name;
    bool green;
    double level;
    bool white, blue, instBlack, world;
    std::array<float, 4> want;
    double levelAfter;
  };
  // The green component is a fifth of the level: 0.1 gives 0.02, 1 gives 0.2 and 2.5 gives 0.5.
  // The raised level is stored in Settings, not just used for the colour, which levelAfter checks.
  const Row rows[] = {
      {"green at level 0 is raised to 0.1",
       true,
       0,
       false,
       false,
       false,
       false,
       {0.05f, 0.02f, 0.05f, 0},
       0.1},
      {"green level has no upper bound",
       true,
       2.5,
       false,
       false,
       false,
       false,
       {0.05f, 0.5f, 0.05f, 0},
       2.5},
      {"green wins over white", true, 1, true, true, false, false, {0.05f, 0.2f, 0.05f, 0}, 1},
      {"white wins over blue", false, 0, true, true, false, false, {0.5f, 0.5f, 0.5f, 0}, 0},
      {"blue", false, 0, false, true, false, false, {0, 0, 0.3f, 0}, 0},
      {"black whatever InstBlack and world say",
       false,
       0,
       false,
       false,
       true,
       true,
       {0, 0, 0, 0},
       0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    Settings.BackGroundGreen = r.green;
    Settings.GreenLevel = r.level;
    BackGroundWhite = r.white;
    BackGroundBlue = r.blue;
    InstBlack = r.instBlack;
    BackGroundWorld = r.world;
    // A grey that no row expects, so a call that sets nothing cannot pass on the colour left by
    // the row before.
    glClearColor(0.7f, 0.7f, 0.7f, 0.7f);
    SetBackground(0);
    const auto c = ClearColour();
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(c[k], r.want[k], 1e-6) << k;
    EXPECT_EQ(Settings.GreenLevel, r.levelAfter);
  }
}

TEST_F(Background, NonZeroArgumentChangesNothing) {
  // Green at level 0 is the case with two effects, a new colour and a level raised to 0.1, so
  // either would show if the argument were ignored.
  Settings.BackGroundGreen = true;
  Settings.GreenLevel = 0;
  glClearColor(0.7f, 0.6f, 0.5f, 0.4f);
  SetBackground(1);
  EXPECT_EQ(ClearColour(), (std::array<float, 4>{0.7f, 0.6f, 0.5f, 0.4f}));
  EXPECT_EQ(Settings.GreenLevel, 0);
}

TEST_F(Background, ClearShowsTheColour) {
  BackGroundBlue = true;
  // SetBackground only sets the clear colour; the pixels change with the glClear after it.
  SetBackground(0);
  glClear(GL_COLOR_BUFFER_BIT);
  const auto px = gl().ReadPixel(10, 10);
  EXPECT_EQ(px.r, 0);
  // In an 8-bit channel 0.3 falls between 76 and 77 of 255, so either rounding has to pass.
  EXPECT_NEAR(px.b, 0.3, 1.0 / 255);
}

}  // namespace
