/*
 * Serves two unrelated calls, told apart by the page name. An empty name compares the connection
 * word with the one last announced and reports the differences; LOAD/FUEL copies fixed names into
 * the shared tank tables, and other names do nothing.
 */
#include "app/instructor/page_extras.h"

#include <array>
#include <cstdint>
#include <utility>

#include "app/core/cycle_end_state.h"
#include "app/core/editor_file.h"
#include "app/instructor/load_fuel_state.h"

namespace {

// The family's components by their bit in ConnectWord, in announcing order.
constexpr std::array<std::pair<int16_t, const char*>, 4> kComponents{{
    {1, "Flight Simulator"}, {2, "FMC"}, {4, "MCP"}, {8, "ZU Rorozer"}}};

// Components that came up, then those that went away, each announced once;
// the word then counts as announced.
void ConnectionCheck() {
  if (ConnectWord == LastConnectWord) return;
  for (const auto& [bit, name] : kComponents)
    if (ConnectChange(bit, 1)) Announce(name, "found", 2);
  for (const auto& [bit, name] : kComponents)
    if (ConnectChange(bit, 0)) Announce(name, "lost", 2);
  // Stored last: an earlier store would erase the difference the loops report, and without it
  // later calls would go through them again.
  LastConnectWord = ConnectWord;
}

}  // namespace

void IExtra(std::string_view page) {
  if (page.empty()) {
    ConnectionCheck();
    return;
  }
  if (page != "LOAD/FUEL") return;
  static constexpr std::array<const char*, 16> kSelector{
      "NONE",     "ALL",        "LEFT",       "RIGHT",     "LEFT AUX", "RIGHT AUX",
      "CENTER",   "CENTER 2",   "CENTER 3",   "EXTERNAL 1", "EXTERNAL 2", "RIGHT TIP",
      "LEFT TIP", "",           "CROSSFEED L TO R", "CROSSFEED R TO L"};
  static constexpr std::array<const char*, 12> kTanks{
      "",          "CENTER",    "LEFT MAIN", "LEFT AUX",   "LEFT TIP",  "RIGHT MAIN",
      "RIGHT AUX", "RIGHT TIP", "CENTER 2",  "CENTER 3",   "EXTERNAL 1", "EXTERNAL 2"};
  for (size_t i = 0; i < kSelector.size(); ++i) TankSelectorNames[i] = kSelector[i];
  // Starts at 1, so TankNames[0] keeps what it held; the blank first entry only keeps the numbers
  // aligned.
  for (size_t i = 1; i < kTanks.size(); ++i) TankNames[i] = kTanks[i];
}
