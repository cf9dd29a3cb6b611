// The map options menu: a pop-up panel of the display and behaviour
// settings (toggles with check boxes, the font-smoothing cycle, the navaid
// range and the minimum runway length, the ATC airport, and in the
// instructor edition a second group of instructor settings), with the
// submenus "NAVAID RANGE" and "FIND". Immediate-mode: MenuProc rebuilds
// the panel (display list 37), finds the entry under the pointer and acts
// on a pending click (MenuClick).
#pragma once

#include <array>
#include <string>

#include "app/gfx/page_placement.h"

// Entries of the last call, 1 to 44 (1 to 22 the left column, 23 to 44
// the right), each shortened by its markers; and the hovered one (0 none,
// 99 the close box).
inline constexpr int kMenuSlots = 44;
extern std::array<std::string, kMenuSlots + 1> MenuItems;
extern int MenuHover;

// Fills MenuItems (unshortened, with their markers) for the list shown:
// the main list, "NAVAID RANGE" or "FIND".
void BuildMenuItems();

// Where the panel is drawn (menu units: -200..200 both ways): as it was
// drawn while the menu stays open in the same window and at the same
// user placement (menu_panel_state.h), else fitted to the window and the
// command bar of the moment.
PagePlacement MenuPanelPlacement();

void MenuProc();
