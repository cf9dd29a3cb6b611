#include "app/instructor/page_extras.h"

#include <array>

#include "app/instructor/load_fuel_state.h"

void IExtra(std::string_view page) {
  if (page != "LOAD/FUEL") return;
  static constexpr std::array<const char*, 16> kSelector{
      "NONE",     "ALL",        "LEFT",       "RIGHT",     "LEFT AUX", "RIGHT AUX",
      "CENTER",   "CENTER 2",   "CENTER 3",   "EXTERNAL 1", "EXTERNAL 2", "RIGHT TIP",
      "LEFT TIP", "",           "CROSSFEED L TO R", "CROSSFEED R TO L"};
  static constexpr std::array<const char*, 12> kTanks{
      "",          "CENTER",    "LEFT MAIN", "LEFT AUX",   "LEFT TIP",  "RIGHT MAIN",
      "RIGHT AUX", "RIGHT TIP", "CENTER 2",  "CENTER 3",   "EXTERNAL 1", "EXTERNAL 2"};
  for (size_t i = 0; i < kSelector.size(); ++i) TankSelectorNames[i] = kSelector[i];
  for (size_t i = 1; i < kTanks.size(); ++i) TankNames[i] = kTanks[i];
}
