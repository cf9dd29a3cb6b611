// Fuel filling: a requested total of fuel (pounds) loaded into the tanks at
// once or at a fuel truck's rate (setting FillRate, pounds per minute),
// centre first (FillSequence 0) or wings first. The main cycle runs
// FillTanks on every connected pass while FillTarget is not 0.
#pragma once

#include <array>

// A new request as the LOAD/FUEL page's total entry makes it: the target in
// pounds (0 makes none) and the time of the request; the fuel on board at
// its first step is the start of a timed fill. It belongs to the link to
// the simulator of the moment.
void RequestFuelTotal(double targetLb);

// One pass: the tank tables refreshed, then the amount that should be on
// board now distributed over tanks 1 to 8 and their levels queued.
// Nothing is done until the simulator's fuel values have arrived.
void FillTanks();
// Fuel is still to be loaded by the gradual fill (FillTarget not 0).
bool FuelStillToLoad();
// A request whose link to the simulator was lost (or that was made with no
// simulator) is dropped with a line ("FUEL FILL: LINK LOST"); run on every
// pass, link down or not, while fuel is still to be loaded.
void DropFuelFillOfLostLink();

// Capacities of tanks 1..8 in the fill's unit (index 0 unused) and the
// amount to load: the levels in percent per tank, and what did not fit.
struct FuelDistribution {
  std::array<double, 9> percent{};  // -1: tank left alone (no capacity)
  double leftOver = 0;
};
FuelDistribution DistributeFuel(double amount, const std::array<double, 9>& capacity,
                                bool wingsFirst);
