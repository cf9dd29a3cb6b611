// The aircraft's fuel tanks as the simulator reports them, in the order of
// the LOAD/FUEL page (1..7 the main tanks, 8..11 the external ones).
#pragma once

#include <cstdint>

inline constexpr int kFuelTanks = 11;

// Offset of tank n's level (4 bytes, 100 % = 128 x 65536); its capacity in
// gallons follows 4 bytes later.
constexpr int32_t TankLevelOffset(int n) {
  return n <= 7 ? 0x0B74 + 8 * (n - 1) : 0x1244 + 8 * (n - 8);
}

// Fills FuelTankPercent, TankSize and TankContents from the value cache
// (sizes and contents in pounds when lbPerGallon is not 0, else gallons);
// returns the fuel on board.
double RefreshTankTables(double lbPerGallon);
