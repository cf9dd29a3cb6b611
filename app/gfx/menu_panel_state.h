// Where the open options menu's panel is drawn. Fitted to the window when
// the menu is first drawn open and then kept while it stays open: a press
// on an item that shows, hides, moves or resizes the command bar changes
// the room the panel is fitted into, and a panel refitted at once would
// move the next item from under the pointer (a second press at the same
// place would miss). Fitted again when the window's size or the user's
// placement (MenuX/Y/Z) changes; the frame painter forgets it on a frame
// without the menu, so the menu opens fitted to the bar of the moment.
// Definitions in menu_panel_state.cpp.
#pragma once

#include "app/gfx/page_placement.h"

extern bool MenuPanelKept;                   // the place below is kept
extern PagePlacement MenuPanelUser;          // MenuX/Y/Z it was fitted for
extern int MenuPanelWidth, MenuPanelHeight;  // the window it was fitted for, pixels
extern PagePlacement MenuPanelAt;            // where the panel is drawn
