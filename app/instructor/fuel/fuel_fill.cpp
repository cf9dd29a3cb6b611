// Index: the distribution over the tanks; the tank tables; the amount due
// now; FillTanks.
#include "app/instructor/fuel/fuel_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "app/core/convert.h"
#include "app/core/link_wrappers.h"
#include "app/core/link_work.h"
#include "app/core/run_log.h"
#include "app/core/settings_state.h"
#include "app/core/setters_state.h"
#include "app/core/status_line.h"
#include "app/core/value_cache.h"
#include "app/instructor/fuel/fuel_fill_state.h"
#include "app/instructor/fuel/tank_tables.h"
#include "app/instructor/load_fuel_state.h"
#include "app/instructor/page_helpers.h"
#include "platform/clock.h"

namespace {

constexpr int kFilledTanks = 8;      // centre 3 and the external tanks are never filled
constexpr double kFullLevel = 128.0 * 65536.0;  // level word of a full tank
constexpr int32_t kFuelWeight = 0x0AF4;         // pounds per gallon x 256, 2 bytes
constexpr uint32_t kStepMs = 2000;              // one timed step every 2 s at most

// One tank of the order: it takes what fits, the rest goes on.
void FillSingle(FuelDistribution& d, double& amount, const std::array<double, 9>& cap, int n) {
  const double c = cap[static_cast<size_t>(n)];
  if (c <= 0) return;  // no such tank on this aircraft: left alone
  const double put = std::min(amount, c);
  d.percent[static_cast<size_t>(n)] = put / c * 100;
  amount -= put;
}

// A left/right pair gets the same amount on each side, each side up to its
// own capacity; what does not fit goes on to the next tank.
void FillPair(FuelDistribution& d, double& amount, const std::array<double, 9>& cap, int left,
              int right) {
  const double half = amount / 2;
  for (int n : {left, right}) {
    const double c = cap[static_cast<size_t>(n)];
    if (c <= 0) continue;
    const double put = std::min(half, c);
    d.percent[static_cast<size_t>(n)] = put / c * 100;
    amount -= put;
  }
}


// The fuel weight and the tanks' levels and capacities of the moment: pages
// never read give 0s, and capacities of 0 would leave every tank alone at
// best, a level table of 0s is not the aircraft's. False while they cannot
// be read now (the request waits).
bool FuelValuesNow() {
  constexpr int32_t kMains = TankLevelOffset(8) - TankLevelOffset(1);        // tanks 1-7
  constexpr int32_t kOthers = TankLevelOffset(11) + 8 - TankLevelOffset(8);  // tanks 8-11
  return CacheNow(kFuelWeight, 2) && CacheNow(TankLevelOffset(1), kMains) &&
         CacheNow(TankLevelOffset(8), kOthers);
}

void ReportLeftOver(double leftOver) {
  if (leftOver < 1) return;
  const std::string text = "TANKS FULL, " + WholeText(leftOver) + " LB NOT LOADED";
  ShowStatus(text);
  WriteLog("fuel fill: " + text);
}

}  // namespace

FuelDistribution DistributeFuel(double amount, const std::array<double, 9>& capacity,
                                bool wingsFirst) {
  FuelDistribution d;
  d.percent.fill(-1);
  amount = std::max(amount, 0.0);
  if (!wingsFirst) FillSingle(d, amount, capacity, 1);
  FillPair(d, amount, capacity, 2, 5);
  FillPair(d, amount, capacity, 3, 6);
  if (wingsFirst) FillSingle(d, amount, capacity, 1);
  FillPair(d, amount, capacity, 4, 7);
  FillSingle(d, amount, capacity, 8);
  d.leftOver = amount;
  return d;
}

void RequestFuelTotal(double targetLb) {
  FillTarget = CLngClamped(std::max(targetLb, 0.0));
  // The fuel on board is taken by the first step, from the tanks of the
  // moment: the total the page shows may still be a page never fetched.
  FillStart = -1;
  FillStep = plat::SecondsSinceMidnight();
  FillStepTick = plat::TickMs();
  FillLink = WorkLinkNow();
}

bool FuelStillToLoad() {
  return FillTarget != 0;
}

void DropFuelFillOfLostLink() {
  if (FillTarget == 0 || WorkLinkHolds(FillLink)) return;
  FillTarget = 0;
  DropWorkOfLostLink("FUEL FILL");
}

namespace {
VT_LINK_WORK(kFuelFill, "FUEL FILL", DropFuelFillOfLostLink);
}  // namespace

void FillTanks() {
  const bool valuesNow = FillTarget != 0 && FuelValuesNow();
  const double lbPerGallon = ReadSimOr0(kFuelWeight, 2) / 256;
  const double onBoard = RefreshTankTables(lbPerGallon);
  if (FillTarget == 0 || !valuesNow) return;  // the request waits
  if (FillStart < 0) FillStart = onBoard;
  if (FillTarget < 0) {
    WriteLog("fuel fill: a negative total is no request, dropped");
    FillTarget = 0;
    return;
  }

  double amount = FillTarget;
  if (FillRate != 0) {
    const uint32_t now = plat::TickMs();
    if (FillStepped && now - FillLastTick < kStepMs) return;
    FillStepped = true;
    FillLastTick = now;
    const double minutes = (now - FillStepTick) / 60000.0;
    if (minutes < (FillTarget - FillStart) / FillRate) {
      amount = FillStart + FillRate * minutes;
    } else {
      FillTarget = 0;
    }
  }
  // A total below the fuel on board is set at once, even at a rate.
  if (FillTarget != 0 && FillTarget < onBoard) {
    amount = FillTarget;
    FillTarget = 0;
  }

  std::array<double, 9> capacity{};
  for (int n = 1; n <= kFilledTanks; ++n) capacity[static_cast<size_t>(n)] = TankSize[n];
  const FuelDistribution d = DistributeFuel(amount, capacity, FillSequence != 0);
  LinkWorkWrites owner(kFuelFill, FillLink);
  for (int n = 1; n <= kFilledTanks; ++n) {
    const double p = d.percent[static_cast<size_t>(n)];
    if (p < 0) continue;
    LinkWriteL(TankLevelOffset(n), CLngClamped(RoundHalfEven(p / 100 * kFullLevel)));
  }
  if (FillRate == 0) FillTarget = 0;
  if (FillTarget == 0) ReportLeftOver(d.leftOver);
}
