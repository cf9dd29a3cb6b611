/*
 * Defines the variables behind the load and fuel page through state macros, some with an explicit
 * start value and some without.
 */
#include "app/instructor/load_fuel_state.h"

#include "app/core/state_registry.h"

VT_STATE(FuelTankPercent);
VT_STATE(TankSize);
VT_STATE(TankSelectorNames);
VT_STATE(PayloadPage, false);
VT_STATE(PayloadCount, 0);
VT_STATE(FuelSelector, 0);
VT_STATE(ZeroFuelWeight, 0.0);
VT_STATE(EmptyWeight, 0.0);
VT_STATE(GrossWeight, 0.0);
VT_STATE(TotalFuelLb, 0.0);
VT_STATE(ZfwReadTime, 0.0f);
VT_STATE(ZfwKnown, false);
VT_SIM_WORK(FillTarget, 0);
