// The main page (CurrentPage "" or "MAIN"): an index of the instructor
// pages built here, one button each, so that every page can be reached
// with the pointer; every other page shows "MAIN" in slot 0 to come back.
#include <array>
#include <string>

#include "app/core/control_pages.h"
#include "app/core/fail_pages.h"
#include "app/core/sessions_file.h"
#include "app/core/startup_state.h"
#include "app/navdata/page_grid_state.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/pages/page_sections.h"

namespace {

struct IndexEntry {
  int slot;
  const char* label;  // the button
  const char* page;   // the page it shows
};
// Beside the map's centre (columns 3 to 5 stay free), where the aircraft is.
constexpr std::array<IndexEntry, 14> kIndex{{
    {SlotAt(0, 3), "LOAD/FUEL@", "LOAD/FUEL"},
    {SlotAt(1, 3), "MAP@", "MAP"},
    {SlotAt(7, 3), "FAIL@", "FAIL"},
    {SlotAt(8, 3), "CONTROL@", "CONTROL"},
    {SlotAt(0, 7), "DISPLAYS@", "DISPLAYS"},
    {SlotAt(1, 7), "FLIGHT/CONTROLS@", "FLIGHT CONTROLS"},
    {SlotAt(7, 7), "SLEW@", "SLEW"},
    {SlotAt(8, 7), "VPATH@", "VPATH"},
    {SlotAt(0, 11), "ATTITUDE@", "ATTITUDE"},
    {SlotAt(1, 11), "INSTRU-/MENTS@", "INSTRUMENTS"},
    {SlotAt(7, 11), "HUD@", "HUD"},
    {SlotAt(8, 11), "MALF TEST@", "MALF TEST"},
    {SlotAt(0, 15), "TEST@", "TEST"},
    {SlotAt(1, 15), "SESSIONS@", "SESSIONS"},
}};

}  // namespace

void MainIndexSection() {
  SetSlot(SlotAt(0, 1), "INSTRUCTOR PAGES&");
  for (const IndexEntry& e : kIndex) SetSlot(e.slot, e.label);
}

void MainIndexClick(int slot) {
  for (const IndexEntry& e : kIndex) {
    if (e.slot != slot) continue;
    CurrentPage = e.page;
    // The definition pages read their files when they are chosen.
    if (CurrentPage == "CONTROL") LoadControl();
    if (CurrentPage == "FAIL") LoadFail();
    if (CurrentPage == "SESSIONS") LoadSessions();
  }
}
