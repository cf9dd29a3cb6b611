// The main page (CurrentPage "" or "MAIN"): an index of the instructor
// pages built here, one button each, so that every page can be reached
// with the pointer; every other page shows "MAIN" in slot 0 to come back.
#include <array>
#include <string>

#include "app/core/control_pages.h"
#include "app/core/fail_pages.h"
#include "app/core/startup_state.h"
#include "app/instructor/page_grid_state.h"
#include "app/instructor/page_helpers.h"
#include "app/instructor/pages/page_sections.h"

namespace {

struct IndexEntry {
  int slot;
  const char* label;  // the button
  const char* page;   // the page it shows
};
constexpr std::array<IndexEntry, 13> kIndex{{
    {SlotAt(1, 3), "LOAD/FUEL@", "LOAD/FUEL"},
    {SlotAt(3, 3), "MAP@", "MAP"},
    {SlotAt(5, 3), "FAIL@", "FAIL"},
    {SlotAt(7, 3), "CONTROL@", "CONTROL"},
    {SlotAt(1, 7), "DISPLAYS@", "DISPLAYS"},
    {SlotAt(3, 7), "FLIGHT/CONTROLS@", "FLIGHT CONTROLS"},
    {SlotAt(5, 7), "SLEW@", "SLEW"},
    {SlotAt(7, 7), "VPATH@", "VPATH"},
    {SlotAt(1, 11), "ATTITUDE@", "ATTITUDE"},
    {SlotAt(3, 11), "INSTRUMENTS@", "INSTRUMENTS"},
    {SlotAt(5, 11), "HUD@", "HUD"},
    {SlotAt(7, 11), "MALF TEST@", "MALF TEST"},
    {SlotAt(1, 15), "TEST@", "TEST"},
}};

}  // namespace

void MainIndexSection() {
  SetSlot(SlotAt(1, 1), "INSTRUCTOR PAGES&");
  for (const IndexEntry& e : kIndex) SetSlot(e.slot, e.label);
}

void MainIndexClick(int slot) {
  for (const IndexEntry& e : kIndex) {
    if (e.slot != slot) continue;
    CurrentPage = e.page;
    // The definition pages read their files when they are chosen.
    if (CurrentPage == "CONTROL") LoadControl();
    if (CurrentPage == "FAIL") LoadFail();
  }
}
