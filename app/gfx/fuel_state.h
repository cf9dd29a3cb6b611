// Process-wide variables of the instructor station: the fuel tanks. Only the
// UI thread touches them; each is defined with its start value in
// fuel_state.cpp (see app/core/state_registry.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// ---- Fuel tanks, as the fuel page fills them and the tank boxes show them --

// Per tank number 0..20 in the simulator's tank order: the fuel in pounds
// and the tank's name ("CENTER", "LEFT MAIN", ...).
extern std::array<double, 21> TankCapacity;
extern std::array<std::string, 21> TankNames;
