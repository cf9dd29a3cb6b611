/*
 * Holds the menu's shared state; the reset closes it and empties every FindList string.
 */
#include "app/ui/menu_state.h"

bool MenuOpen = false;
std::string MenuName;
bool MenuClick = false;
std::array<std::string, kFindListMax + 1> FindList;

void ResetMenuState() {
  MenuOpen = false;
  MenuName.clear();
  MenuClick = false;
  for (auto& s : FindList) s.clear();
}
