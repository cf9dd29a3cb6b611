// Process-wide variables owned by this subsystem, declared in one place so
// that they can be seen together and reset by tests. Only the UI thread
// touches them. Definitions live in state.cpp beside this header.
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
