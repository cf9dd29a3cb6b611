// What the map keys write into the simulator, end to end through libzq.so
// to the stand-in: pause, the function-key positioning and its switch, and
// the MAP page's altitude key.
#include <gtest/gtest.h>

#include <functional>

#include "app/core/aircraft_state.h"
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

TEST_F(MapKeyWrites, PauseTogglesAndSendsAtOnce) {
  SimPauseState = 0;
  EXPECT_EQ(WritesAfter([] { Press(19); }), (Records{Wr(0x0262, 2, 1), Wr(0x0264, 2, 1)}));
  SimPauseState = 2;
  EXPECT_EQ(WritesAfter([] { Press(19, 2); }), (Records{Wr(0x0262, 2, 0), Wr(0x0264, 2, 0)}));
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
