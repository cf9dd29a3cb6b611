// What the map keys write into the simulator, end to end through libzq.so
// to the stand-in: pause, the function-key positioning and its switch, and
// the MAP page's altitude key.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/core/aircraft_state.h"
#include "app/core/hold_state.h"
#include "app/core/link_wrappers.h"
#include "app/core/settings_state.h"
#include "app/core/sim_status_state.h"
#include "app/core/startup_state.h"
#include "app/gfx/overlay_state.h"
#include "app/ui/input_handlers.h"
#include "tests/core/link_test_env.h"
#include "tests/core/named_vars_env.h"
#include "tests/support/program_state.h"

namespace {

using vt_test::Wr;
using Records = std::vector<std::string>;

class MapKeyWrites : public vt_test::LinkedCore {
 protected:
  void SetUp() override {
    LinkedCore::SetUp();
    vt_test::ResetProgramState();
    ConnectNow();
  }
  void TearDown() override {
    vt_test::ResetProgramState();
    LinkedCore::TearDown();
  }
  Records WritesAfter(const std::function<void()>& act) {
    sim_.ClearLog();
    act();
    Records out;
    for (const auto& x : Exchanges(true))
      for (const auto& r : x)
        if (r[0] == 'W') out.push_back(r);
    return out;
  }
  static void Press(int16_t key, int16_t shift = 0) { Form_KeyDown(key, shift); }
};

// Pause is FREEZE by another way: it writes nothing itself, the main
// cycle's freeze step writes the hold it asks for, and it reverses what
// FREEZE shows (the pause asked for), not the pause state last read.
TEST_F(MapKeyWrites, PauseAsksTheHoldTheFreezeStepWrites) {
  SimPauseState = 0;  // read running
  ReadHoldStep();
  EXPECT_EQ(WritesAfter([] { Press(19); }), Records{});
  const Records pause = WritesAfter(FreezeStep);
  EXPECT_NE(std::find(pause.begin(), pause.end(), Wr(0x0262, 2, 1)), pause.end());
  EXPECT_NE(std::find(pause.begin(), pause.end(), Wr(0x0264, 2, 1)), pause.end());
  // Still read running: FREEZE shows the pause on its way, and the key
  // lets go of it.
  EXPECT_EQ(WritesAfter([] { Press(19, 2); }), Records{});
  const Records resume = WritesAfter(FreezeStep);
  EXPECT_NE(std::find(resume.begin(), resume.end(), Wr(0x0262, 2, 0)), resume.end());
  EXPECT_EQ(std::find(resume.begin(), resume.end(), Wr(0x0262, 2, 1)), resume.end());
}

TEST_F(MapKeyWrites, FunctionKeysPositionOnlyWhileSwitchedOn) {
  AcftAlt = 3000;
  AcftRadAlt = 3000;
  AcftIAS = 200;
  CurrentPage = "FAIL";
  DisableFKeyPositioning = false;
  EXPECT_EQ(WritesAfter([] {
              for (int16_t k : {116, 117, 118, 119, 122, 123}) Press(k);
            }),
            Records{});
  DisableFKeyPositioning = true;  // the settings key's name says the opposite
  EXPECT_EQ(WritesAfter([] { Press(123); }), Records{Wr(0x0574, 4, 1067)});  // 3500 ft
  const Records speed = WritesAfter([] {
    Press(117);
    LinkRequest();
  });
  EXPECT_EQ(speed, Records{Wr(0x02BC, 4, 205 * 128)});
}

TEST_F(MapKeyWrites, F3LowersWithThePointerLevelWithTheAircraft) {
  CurrentPage = "MAP";
  AcftAlt = 3000;
  AcftRadAlt = 3000;
  AcftLat = MouseLat = 51.5;
  EXPECT_EQ(WritesAfter([] { Press(114); }), Records{Wr(0x0574, 4, 884)});  // 2900 ft
}

}  // namespace
