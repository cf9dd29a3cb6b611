// The main page (CurrentPage "" or "MAIN"): an index of the instructor
// pages built here, one navigation button each ("~"), so that every page
// can be reached with the pointer; every other page shows "MAIN" in slot 0
// to come back. The SCRATCHPAD page is no entry: it is the full-page form
// of an open value entry (the setting SCRATCHPAD FULL) and comes with the
// entry; without one its keys would have nothing to edit.
#include <array>
#include <string>
#include <string_view>

#include "app/core/control_pages.h"
#include "app/core/fail_pages.h"
#include "app/core/page_change.h"
#include "app/core/sessions_file.h"
#include "app/core/settings_state.h"
#include "app/core/startup_state.h"
#include "app/navdata/page_grid_state.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/pages/page_sections.h"
#include "app/map/map_lists.h"

namespace {

struct IndexEntry {
  int slot;
  const char* label;  // the button
  const char* page;   // the page it shows
};
// Beside the map's centre (columns 3 to 6 stay free), where the aircraft
// is; the right ends of row 1 and of the last row hold the placed items
// (placed_items.cpp).
constexpr std::array<IndexEntry, 22> kIndex{{
    {SlotAt(0, 3), "LOAD/FUEL@~", "LOAD/FUEL"},
    {SlotAt(1, 3), "MAP@~", "MAP"},
    {SlotAt(2, 3), "VIEW@~", "VIEW"},
    {SlotAt(7, 3), "FAIL@~", "FAIL"},
    {SlotAt(8, 3), "CONTROL@~", "CONTROL"},
    {SlotAt(0, 7), "DISPLAYS@~", "DISPLAYS"},
    {SlotAt(1, 7), "FLIGHT/CONTROLS@~", "FLIGHT CONTROLS"},
    {SlotAt(2, 7), "CONFLICT@~", "CONFLICT"},
    {SlotAt(7, 7), "SLEW@~", "SLEW"},
    {SlotAt(8, 7), "VPATH@~", "VPATH"},
    {SlotAt(0, 11), "ATTITUDE@~", "ATTITUDE"},
    {SlotAt(1, 11), "INSTRU-/MENTS@~", "INSTRUMENTS"},
    {SlotAt(2, 11), "POSITION@~", "POSITION"},
    {SlotAt(7, 11), "HUD@~", "HUD"},
    {SlotAt(8, 11), "MALF TEST@~", "MALF TEST"},
    {SlotAt(0, 15), "TEST@~", "TEST"},
    {SlotAt(1, 15), "SESSIONS@~", "SESSIONS"},
    {SlotAt(2, 15), "ENVIRON-/MENT@~", "ENVIRONMENT"},
    {SlotAt(7, 15), "APPROACH@~", "APPROACH"},
    {SlotAt(8, 15), "FLIGHT/MODEL@~", "FLIGHT MODEL"},
    {SlotAt(0, 19), "LOGGER@~", "LOGGER"},
    {SlotAt(1, 19), "OBJECTS@~", "OBJECTS"},
}};

// The VIEW page is left out of the index while the user has disabled it
// (as its Alt+V key is).
bool Offered(const IndexEntry& e) {
  return !(DisableView && std::string_view(e.page) == "VIEW");
}

}  // namespace

void MainIndexSection() {
  SetSlot(SlotAt(0, 1), "INSTRUCTOR PAGES&");
  for (const IndexEntry& e : kIndex)
    if (Offered(e)) SetSlot(e.slot, e.label);
}

void MainIndexClick(int slot) {
  for (const IndexEntry& e : kIndex) {
    if (e.slot != slot || !Offered(e)) continue;
    GoToPage(e.page);
    // The definition pages read their files when they are chosen.
    if (CurrentPage == "CONTROL") LoadControl();
    if (CurrentPage == "FAIL") LoadFail();
    if (CurrentPage == "SESSIONS") LoadSessions();
    if (CurrentPage == "VIEW") glData(2);  // the 3-D view draws the map's lists afresh
  }
}
