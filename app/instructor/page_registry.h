// The instructor pages: which section runs for which page name, in the
// frame's fixed order, and where a click on a page's cell goes.
#pragma once

#include <span>
#include <string_view>

struct PageSection {
  const char* page;   // the CurrentPage it runs on (exact, case-sensitive)
  void (*section)();  // writes the page's slots and draws its live content
};
// All sections in frame order; a page may have more than one.
std::span<const PageSection> PageSections();

// Where a click on an action cell of a page is handed.
enum class ClickRoute {
  MenuOp,     // IMenuOp(page, slot): the pages of the older handler
  ProcInput,  // InstructorProcInput(slot): the MAP page
  MenuSel,    // IMenuSel(item, slot): every other page
};
ClickRoute RouteOf(std::string_view page);

// Cells without "@" that are buttons all the same: the unmarked items the
// instructor actions know (the VPATH range buttons, ATTITUDE's views, the
// INSTRUMENTS entries, the LOAD/FUEL unit and view switches, the FAIL
// page's condition cells, the VIEW page's items).
bool UnmarkedButton(std::string_view page, int slot, std::string_view text);

// The page index shown on the main page (CurrentPage "" or "MAIN"), and
// the slot of the "MAIN" button every other page shows.
inline constexpr int kMainButtonSlot = 0;
bool IsMainPage(std::string_view page);
