/*
 * Gives the two read flags their start value, false.
 */
#include "app/core/settings_read_state.h"

#include "app/core/state_registry.h"

VT_STATE(SettingsRecordRead, false);
VT_STATE(SettingsFileRead, false);
