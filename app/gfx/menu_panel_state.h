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

struct MenuPanelFit {
  bool kept = false;
  PagePlacement user;         // MenuX/Y/Z it was fitted for
  int width = 0, height = 0;  // the window it was fitted for, pixels
  PagePlacement at;           // where the panel is drawn

  // For the state registry: the fields, not the padding between them.
  bool operator==(const MenuPanelFit& o) const {
    const auto same = [](const PagePlacement& a, const PagePlacement& b) {
      return a.x == b.x && a.y == b.y && a.z == b.z;
    };
    return kept == o.kept && same(user, o.user) && width == o.width && height == o.height &&
           same(at, o.at);
  }
};
extern MenuPanelFit MenuPanelKept;
