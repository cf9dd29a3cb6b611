/*
 * Turns each tank's cached level and capacity into the page's tables and totals the contents.
 */
#include "app/instructor/fuel/tank_tables.h"

#include <cmath>

#include "app/instructor/load_fuel_state.h"
#include "app/instructor/page_helpers.h"

double RefreshTankTables(double lbPerGallon) {
  double onBoard = 0;
  for (int n = 1; n <= kFuelTanks; ++n) {
    const int32_t at = TankLevelOffset(n);
    // A raw level of 8388608 gives 65536, then 100 percent.
    double p = ReadSimOr0(at, 4) / 128 / 655.36;
    // The external tanks report their level to a tenth of a percent.
    if (n >= 8) p = std::floor(p * 10) / 10;
    FuelTankPercent[n] = p;
    double c = ReadSimOr0(at + 4, 4);
    if (lbPerGallon != 0) c *= lbPerGallon;
    TankSize[n] = std::floor(c);
    // Uses the capacity before rounding, not TankSize.
    TankContents[n] = std::floor(p / 100 * c);
    onBoard += TankContents[n];
  }
  return onBoard;
}
