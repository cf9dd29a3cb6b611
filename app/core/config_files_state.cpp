/*
 * Defines the loaded preset and session lines, each starting with element 0 alone.
 */
#include "app/core/config_files_state.h"

#include "app/core/state_registry.h"

VT_STATE(WeatherLines, 1);
VT_STATE(SessionLines, 1);
VT_STATE(SessionsLoaded);
