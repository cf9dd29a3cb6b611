#include "app/gfx/menu_panel_state.h"

#include "app/core/state_registry.h"

VT_STATE(MenuPanelKept);
