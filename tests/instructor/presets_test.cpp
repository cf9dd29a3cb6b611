// The position presets and the gear lever: targets computed from the
// reference runway, delivery on the ground and in the air, the gear write,
// and one preset carried through to the stand-in's aircraft.
#include "app/core/sim_control_state.h"
#include "app/instructor/position_presets.h"

#include <cmath>

#include "app/core/housekeeping_state.h"
#include "app/core/settings_state.h"
#include "app/core/sim_status_state.h"
#include "app/instructor/gear_lever.h"
#include "app/instructor/item_selection.h"
#include "app/instructor/reposition.h"
#include "app/ui/reposition_state.h"
#include "app/gfx/overlay_state.h"
#include "app/core/radio_state.h"
#include "app/core/geodesy.h"
#include "app/ui/reference_state.h"
#include "tests/instructor/instructor_fixture.h"

namespace {

using instest::Wr;

class Presets : public instest::InstructorTest {
 protected:
  void SetUp() override {
    InstructorTest::SetUp();
    RefLat = 47.0;
    RefLon = 8.0;
    RefAlt = 400;
    RefHdg = 90;
    OnGround = true;
  }
};

double Sin(double deg) { return std::sin(deg * M_PI / 180); }
double Cos(double deg) { return std::cos(deg * M_PI / 180); }

struct PresetRow {
  const char* item;
  double elevation, heading;
  int32_t alt;
  float hdg;
  double northNm, eastNm;  // of the runway reference point
};

TEST_F(Presets, ApproachAndGroundTargetsFromTheRunway) {
  const PresetRow rows[] = {
      {"2500 FT (L)", 400, 90, 2500, 120, 2, -15},
      {"2500 FT (R)", 400, 90, 2500, 60, -2, -15},
      {"15 NM", 400, 90, 3000, 90, 0, -15},
      {"10 NM", 400, 90, 2000, 90, 0, -10},
      {"7 NM", 400, 90, 2626, 90, 0, -7},
      {"4 NM", 400, 90, 1672, 90, 0, -4},
      {"2 NM", 400, 90, 1036, 90, 0, -2},
      {"2500 FT (L)", 600, 90, 3000, 120, 2, -15},
      {"15 NM", 600, 90, 3500, 90, 0, -15},
      {"10 NM", 600, 90, 2500, 90, 0, -10},
      // North is kept as 360, not taken for "keep the present heading".
      {"2500 FT (R)", 600, 30, 3000, 360, -15 * Cos(30) - 2 * Sin(30), -15 * Sin(30) + 2 * Cos(30)},
      // Other headings are stored as computed: 350 + 30.
      {"2500 FT (L)", 400, 350, 2500, 380, -15 * Cos(350) + 2 * Sin(350), -15 * Sin(350) - 2 * Cos(350)},
      {"RUNWAY", 400.5, 90, 400, 90, 0, 0},
      {"HOLD L", 400, 90, 400, 180, 0.045, 0},
      {"HOLD R", 400, 90, 400, 360, -0.045, 0},
  };
  for (const PresetRow& r : rows) {
    SCOPED_TRACE(std::string(r.item) + " heading " + std::to_string(r.heading));
    RefAlt = r.elevation;
    RefHdg = r.heading;
    RepositionRequest = 0;
    ConfirmPending = false;
    ASSERT_TRUE(PositionPreset(r.item));
    EXPECT_TRUE(ConfirmPending);
    EXPECT_EQ(RepositionRequest, 1);
    EXPECT_EQ(RepositionTarget, r.item);
    EXPECT_EQ(PendingAlt, r.alt);
    EXPECT_FLOAT_EQ(PendingHdg, r.hdg);
    EXPECT_NEAR((PendingLat - RefLat) * 60, r.northNm, 0.01);
    EXPECT_NEAR((PendingLon - RefLon) * 60 * std::cos(RefLat * M_PI / 180), r.eastNm, 0.02);
  }
}

TEST_F(Presets, InTheAirApproachPresetsPickAndAirworkChangesTheAltitude) {
  OnGround = false;
  ASSERT_TRUE(PositionPreset("10 NM"));
  EXPECT_TRUE(PickPending);
  EXPECT_EQ(PickAlt, 2000);
  EXPECT_EQ(RepositionRequest, 0);
  // The target is named, so that no earlier ground kind puts it down.
  EXPECT_EQ(RepositionTarget, "10 NM");
  EXPECT_FALSE(IsGroundTarget(RepositionTarget));

  sim_.ClearLog();
  ASSERT_TRUE(PositionPreset("AIRWORK 25000 FT"));
  EXPECT_EQ(RepositionRequest, 0);
  EXPECT_EQ(Writes(), (std::vector<std::string>{Wr(0x0574, 4, 7620)}));

  ConfirmReposition = true;
  sim_.ClearLog();
  ASSERT_TRUE(PositionPreset("AIRWORK 10000 FT"));
  EXPECT_EQ(RepositionRequest, 1);
  EXPECT_EQ(PendingAlt, 10000);
  EXPECT_TRUE(Writes().empty());

  EXPECT_FALSE(PositionPreset("10 nm"));
  EXPECT_FALSE(PositionPreset("NM"));
}

TEST_F(Presets, GearLeverWritesAtOnce) {
  const std::pair<int32_t, int32_t> rows[] = {{1, 16363}, {0, 0}, {-5, 16363}, {7, 16363}};
  for (auto [down, value] : rows) {
    SCOPED_TRACE(down);
    sim_.ClearLog();
    SetGear(down);
    ASSERT_EQ(sim_.Log().size(), 1u);  // an exchange of its own
    EXPECT_EQ(Writes(), (std::vector<std::string>{Wr(0x0BE8, 4, value)}));
  }
  // Asked nothing (confirm reposition off, a simulator connected), the
  // ground presets lower the gear at once.
  sim_.ClearLog();
  PositionPreset("HOLD L");
  EXPECT_EQ(Writes(), (std::vector<std::string>{Wr(0x0BE8, 4, 16363)}));
}

TEST_F(Presets, RemotePresetMovesTheStandinAircraft) {
  sim_.server().EnableAircraft(true);
  auto start = sim_.server().AircraftState();
  start.latDeg = 46.5;
  start.lonDeg = 7.5;
  start.onGround = true;
  sim_.server().SetAircraftState(start);
  MapLat = 46.5;
  MapLon = 7.5;
  // As the main cycle's remote preset 20405 calls it.
  RepositionTarget = "RUNWAY";
  std::string item;
  IMenuSel(item, 0, RepositionTarget);
  EXPECT_EQ(item, "RUNWAY");
  for (int t = 0; t < 12 && (RepositionRequest || RepositionStep); ++t) {
    SimPauseState = sim_.ReadValue<uint16_t>(0x05DC) + (sim_.ReadValue<uint16_t>(0x0264) ? 2 : 0);
    RefRunwayIdx = false;
    RepositionProc();
    plat::AdvanceVirtualMs(1000);
  }
  EXPECT_EQ(StatusText, "POSITION SET (FREEZE ON)");
  const auto now = sim_.server().AircraftState();
  EXPECT_NEAR(now.latDeg, 47.0, 1e-6);
  EXPECT_NEAR(now.lonDeg, 8.0, 1e-6);
  EXPECT_NEAR(now.headingDeg, 90, 1e-3);
  EXPECT_TRUE(now.paused);
}

}  // namespace
