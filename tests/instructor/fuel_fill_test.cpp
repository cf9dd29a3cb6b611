// Fuel filling: the distribution over the tanks (orders, pairs, full and
// missing tanks, what does not fit), a fill at once and a timed fill
// against the stand-in on virtual time (also across midnight), each from a
// cold value cache, the wait while the fuel values cannot be read, and the
// LOAD/FUEL extras.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/program/entry_commands.h"
#include "app/core/cycle_end_state.h"
#include "app/core/core_action_seams.h"
#include "app/core/link_wrappers.h"
#include "app/core/settings_state.h"
#include "app/core/setters_state.h"
#include "app/core/value_cache.h"
#include "app/program/core_hooks.h"
#include "app/instructor/fuel/fuel_fill.h"
#include "app/instructor/fuel/fuel_fill_state.h"
#include "app/instructor/load_fuel_state.h"
#include "app/instructor/page_extras.h"
#include "app/gfx/dialog_state.h"
#include "app/ui/entry_commands.h"
#include "platform/clock.h"
#include "tests/instructor/instructor_fixture.h"

namespace {

using instest::Wr;

constexpr int32_t kFull = 8388608;  // level word of a full tank

// ---- Distribution -----------------------------------------------------------

struct DistRow {
  const char* name;
  double amount;
  std::array<double, 9> capacity;  // tanks 1..8, pounds
  bool wingsFirst;
  std::array<double, 9> percent;   // -1: left alone
  double leftOver;
};

TEST(FuelDistribution, OrdersPairsAndWhatDoesNotFit) {
  constexpr double N = -1;
  const DistRow rows[] = {
      {"centre first", 10000, {0, 5000, 4000, 0, 0, 4000, 0, 0, 0}, false,
       {N, 100, 62.5, N, N, 62.5, N, N, N}, 0},
      {"wings first", 10000, {0, 5000, 4000, 0, 0, 4000, 0, 0, 0}, true,
       {N, 40, 100, N, N, 100, N, N, N}, 0},
      {"each side of a pair up to its own capacity", 4900, {0, 0, 1000, 0, 0, 4000, 0, 0, 0},
       false, {N, N, 100, N, N, 61.25, N, N, N}, 1450},
      {"a pair with more than both sides hold", 6000, {0, 0, 1000, 0, 0, 4000, 0, 0, 0}, false,
       {N, N, 100, N, N, 75, N, N, N}, 2000},
      {"a larger left side", 5000, {0, 0, 4000, 0, 0, 3000, 0, 0, 0}, false,
       {N, N, 62.5, N, N, 2500.0 / 3000 * 100, N, N, N}, 0},
      {"aux pair passes on what it does not take", 12000,
       {0, 0, 2000, 3000, 0, 2000, 3000, 0, 1000}, false, {N, N, 100, 100, N, 100, 100, N, 100},
       1000},
      {"more than every tank holds", 50000, {0, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000},
       false, {N, 100, 100, 100, 100, 100, 100, 100, 100}, 42000},
      {"nothing to load empties the tanks that exist", 0, {0, 1000, 0, 0, 0, 0, 0, 0, 0}, false,
       {N, 0, N, N, N, N, N, N, N}, 0},
      {"a negative amount loads nothing", -500, {0, 1000, 0, 0, 0, 0, 0, 0, 0}, true,
       {N, 0, N, N, N, N, N, N, N}, 0},
  };
  for (const DistRow& r : rows) {
    SCOPED_TRACE(r.name);
    const FuelDistribution d = DistributeFuel(r.amount, r.capacity, r.wingsFirst);
    for (size_t n = 1; n <= 8; ++n) EXPECT_NEAR(d.percent[n], r.percent[n], 1e-9) << "tank " << n;
    EXPECT_NEAR(d.leftOver, r.leftOver, 1e-9);
  }
}

// ---- Against the stand-in -------------------------------------------------------

class FuelFill : public instest::InstructorTest {
 protected:
  void SetUp() override {
    InstructorTest::SetUp();
    InstallInstructorCoreHooks();
    // 5 lb per gallon; centre 1000 gal (5000 lb), mains 800 gal (4000 lb).
    sim_.SeedValue<int16_t>(0x0AF4, 5 * 256);
    SeedTank(0x0B74, 0, 1000);
    SeedTank(0x0B7C, 0, 800);
    SeedTank(0x0B94, 0, 800);
  }
  void TearDown() override {
    ActionSeams() = {};
    InstructorTest::TearDown();
  }
  void SeedTank(uint32_t level, int32_t word, uint32_t gallons) {
    sim_.SeedValue<int32_t>(level, word);
    sim_.SeedValue<uint32_t>(level + 4, gallons);
  }
  // Main-cycle passes: the cache refresh, the fill while one is pending,
  // the poll that carries the queued writes and the page reads.
  void Passes(int n) {
    for (int i = 0; i < n; ++i) {
      RefreshValueCache();
      if (FuelStillToLoad()) CallFillTanks();
      double v[13] = {};
      zq::fsReadData(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11],
                     v[12]);
    }
  }
  std::vector<std::string> LevelWrites() const {
    std::vector<std::string> out;
    for (const auto& r : Writes())
      if (r.find("/4=") != std::string::npos) out.push_back(r);
    return out;
  }
};

TEST_F(FuelFill, AtOnceCentreFirstThenDone) {
  RequestFuelTotal(10000);
  sim_.ClearLog();
  Passes(2);
  EXPECT_EQ(LevelWrites(), (std::vector<std::string>{Wr(0x0B74, 4, kFull), Wr(0x0B7C, 4, 5242880),
                                                     Wr(0x0B94, 4, 5242880)}));
  EXPECT_EQ(FillTarget, 0);
  EXPECT_FALSE(FuelStillToLoad());
  EXPECT_EQ(sim_.ReadValue<int32_t>(0x0B7C), 5242880);
}

TEST_F(FuelFill, WaitsForTheFuelValuesAndReportsWhatDoesNotFit) {
  // Without a link the tanks cannot be read: nothing is written and the
  // request stays.
  FsConnected = false;
  RequestFuelTotal(20000);
  CallFillTanks();
  FsConnected = true;
  LinkRequest();
  EXPECT_TRUE(LevelWrites().empty());
  EXPECT_EQ(FillTarget, 20000);

  Passes(1);
  EXPECT_EQ(FillTarget, 0);
  EXPECT_EQ(LevelWrites(), (std::vector<std::string>{Wr(0x0B74, 4, kFull), Wr(0x0B7C, 4, kFull),
                                                     Wr(0x0B94, 4, kFull)}));
  EXPECT_EQ(StatusText, "TANKS FULL, 7000 LB NOT LOADED");
}

TEST_F(FuelFill, TotalAndRateEnteredInTheUnitShown) {
  WeightKG = true;
  EntryCommand = "FILLRATE";
  EntryText = "453.6";
  ExecuteEntryCommand();
  EXPECT_EQ(FillRate, 1000);
  FillRate = 0;
  EntryCommand = "TOTAL";
  EntryText = "2268";  // kilograms: 5000 lb
  ExecuteEntryCommand();
  EXPECT_EQ(FillTarget, 5000);
  sim_.ClearLog();
  Passes(1);
  EXPECT_EQ(LevelWrites(), (std::vector<std::string>{Wr(0x0B74, 4, kFull), Wr(0x0B7C, 4, 0),
                                                     Wr(0x0B94, 4, 0)}));
}

TEST_F(FuelFill, NoRequestNoWrites) {
  RequestFuelTotal(0);
  sim_.ClearLog();
  Passes(3);
  EXPECT_TRUE(LevelWrites().empty());
  RequestFuelTotal(-100);  // no negative request either
  EXPECT_EQ(FillTarget, 0);
}

TEST_F(FuelFill, TimedFillRunsThroughMidnight) {
  plat::SetVirtualClock({2026, 12, 14, 23, 58, 0, 0});
  // Centre only: 1600 gal, 8000 lb; 2000 lb on board.
  SeedTank(0x0B74, kFull / 4, 1600);
  SeedTank(0x0B7C, 0, 0);
  SeedTank(0x0B94, 0, 0);
  FillRate = 1000;
  TotalFuelLb = 0;  // as a page never fetched shows it
  RequestFuelTotal(8000);

  // One pass every virtual second for 7 minutes: the centre's level at each
  // step with the second it was written.
  std::vector<std::pair<int, int32_t>> steps;
  for (int s = 0; s <= 420 && FillTarget != 0; ++s) {
    sim_.ClearLog();
    Passes(1);
    for (const auto& r : LevelWrites()) {
      ASSERT_TRUE(r.starts_with("W 0B74/4="));
      steps.push_back({s, sim_.ReadValue<int32_t>(0x0B74)});
    }
    plat::AdvanceVirtualMs(1000);
  }
  EXPECT_EQ(FillStart, 2000);  // on board at the first step
  ASSERT_GE(steps.size(), 2u);
  for (size_t i = 1; i < steps.size(); ++i)
    EXPECT_GE(steps[i].first - steps[i - 1].first, 2) << "steps at most every 2 s";
  // Three minutes in (after midnight): 2000 + 3 x 1000 lb of 8000.
  const auto at180 = std::find_if(steps.begin(), steps.end(), [](auto& p) { return p.first == 180; });
  ASSERT_NE(at180, steps.end());
  EXPECT_EQ(at180->second, 5242880);
  // Done at six minutes, with the target exactly.
  EXPECT_EQ(steps.back().first, 360);
  EXPECT_EQ(steps.back().second, kFull);
  EXPECT_EQ(FillTarget, 0);
}

TEST_F(FuelFill, TotalBelowWhatIsOnBoardIsSetAtOnceEvenWithARate) {
  SeedTank(0x0B74, kFull, 1000);  // 5000 lb on board
  FillRate = 100;
  RequestFuelTotal(2500);
  sim_.ClearLog();
  Passes(1);
  EXPECT_EQ(LevelWrites().front(), Wr(0x0B74, 4, kFull / 2));
  EXPECT_EQ(FillTarget, 0);
}

TEST_F(FuelFill, LoadFuelExtrasAndTheConnectionCheck) {
  TankNames[8] = "OLD";
  IExtra("ENVIRONMENT");
  EXPECT_EQ(TankNames[8], "OLD");
  IExtra("LOAD/FUEL");
  EXPECT_EQ(TankSelectorNames[14], "CROSSFEED L TO R");
  EXPECT_EQ(TankSelectorNames[13], "");
  EXPECT_EQ(TankNames[8], "CENTER 2");

  ConnectWord = 5;
  LastConnectWord = 1;
  IExtra("LOAD/FUEL");
  EXPECT_EQ(LastConnectWord, 1);  // only the check with no page name
  IExtra("");
  EXPECT_EQ(LastConnectWord, 5);
}

}  // namespace
