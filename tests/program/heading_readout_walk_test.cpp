// The read-out line's heading as a user sees it: the map edition beside the
// stand-in, from a cold cache, the simulator's variation and the aircraft's
// true heading set at the stand-in. The link's heading is the true heading
// plus the variation and stays so; the read-out shows it in 000.0 to 359.9.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "app/core/aircraft_state.h"
#include "app/core/settings_state.h"
#include "app/gfx/gfx_state.h"
#include "app/program/shutdown.h"
#include "tests/support/user_walk.h"

namespace {

using vt_test::EndIsAFault;
using vt_test::UserWalk;

// The read-out's first line as the last frame drew it.
std::string DrawnHeadingLine() {
  for (const TextTraceEntry& e : TextTraceLog)
    if (e.text.rfind("IAS", 0) == 0 && e.text.find(" HDG") != std::string::npos) return e.text;
  return {};
}

TEST(HeadingReadOut, ShowsTheLinksHeadingIn000To359) {
  struct Row {
    const char* name;
    double trueHdg, eastVar;
    double linkHdg;     // the link's output, not brought into 0 to 360
    const char* shown;  // in the read-out
  } rows[] = {
      {"true 000 at Christchurch, 23.1 E", 0, 23.1, -23.1, "HDG 336.9\xB0"},
      {"true 350, 20 W", 350, -20, 370, "HDG 010.0\xB0"},
      {"true 010, no variation", 10, 0, 10, "HDG 010.0\xB0"},
  };
  SetProgramEndHandler(EndIsAFault);
  UserWalk::Options o;
  o.exe = "Veltrane";
  o.lat = -43.49;
  o.lon = 172.53;
  UserWalk walk(o);
  if (!Settings.ShowInfo) {
    ASSERT_TRUE(walk.PressBar("INFO"));
  }
  ASSERT_TRUE(Settings.ShowInfo);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    walk.SetTrueHeadingAndVariation(r.trueHdg, r.eastVar);
    TextTraceOn = true;
    walk.Ticks(5);
    EXPECT_NEAR(AcftHdg, r.linkHdg, 0.05) << "the link's heading as it gives it";
    const std::string line = DrawnHeadingLine();
    EXPECT_NE(line.find(r.shown), std::string::npos) << line;
    TextTraceOn = false;
    TextTraceLog.clear();
  }
  SetProgramEndHandler(nullptr);
}

}  // namespace
