/*
 * Defines the menu panel's remembered placement, with nothing kept at start.
 */
#include "app/gfx/menu_panel_state.h"

#include "app/core/state_registry.h"

VT_STATE(MenuPanelKept, false);
VT_STATE(MenuPanelUser);
VT_STATE(MenuPanelWidth, 0);
VT_STATE(MenuPanelHeight, 0);
VT_STATE(MenuPanelAt);
