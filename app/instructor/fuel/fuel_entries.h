// The LOAD/FUEL page's entered values, run by the value entry's executor:
// "TOTAL" (the fuel wanted on board) and "FILLRATE" (the truck's rate), in
// the page's unit (kilograms when WeightKG is set), kept in pounds.
#pragma once

// Both answer false: no follow-up entry.
bool FuelTotalEntry();
bool FillRateEntry();
