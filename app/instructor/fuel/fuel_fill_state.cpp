/*
 * Gives the fuel fill's shared variables their storage and start values.
 */
#include "app/instructor/fuel/fuel_fill_state.h"

#include "app/core/state_registry.h"

VT_STATE(FillStart, 0.0);
VT_STATE(FillStep, 0.0f);
VT_STATE(FillStepTick, 0u);
VT_STATE(FillLastTick, 0u);
VT_STATE(FillStepped, false);
VT_STATE(FillLink, 0);
