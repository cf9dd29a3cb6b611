/*
 * Holds the tank tables, zeros and empty names at start, indexed directly by tank number.
 */
#include "app/instructor/state.h"

// ---- Fuel tanks ---------------------------------------------------------------
std::array<double, 21> TankCapacity{};
std::array<std::string, 21> TankNames{};
