/*
 * Defines the options menu's shared state, closed with no click pending.
 */
#include "app/gfx/menu_state.h"

#include "app/core/state_registry.h"

VT_STATE(MenuOpen, false);
VT_STATE(MenuName);
VT_STATE(MenuClick, false);
VT_STATE(FindList);
VT_STATE(FoundAirport);
