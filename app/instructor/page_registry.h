// The instructor pages in one table: for each page name, the sections that
// draw it (in the frame's fixed order) and what a click on one of its
// buttons does. A page click resolves here and nowhere else: the grid finds
// the button under the pointer, this table names the action.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// What a press on a page's button does: the page shown, the clicked slot
// and the item (the cell's text up to its first "@", or the whole text of
// an unmarked cell). The actions are in page_actions.h.
using PageClick = void (*)(std::string_view page, int16_t slot, std::string_view item);

struct PageSection {
  const char* page;   // the CurrentPage it runs on (exact, case-sensitive)
  void (*section)();  // writes the page's slots and draws its live content; may be null
  PageClick click;    // a press on one of its buttons
};
// All entries in frame order; a page may have more than one section (each
// entry of a page names the same click).
std::span<const PageSection> PageSections();

// The click of a page: the first of its entries that names one, or the
// instructor item selection for a page without one.
PageClick PageClickOf(std::string_view page);

// Cells without "@" that are buttons all the same: the unmarked items the
// instructor actions know (the VPATH range buttons, ATTITUDE's views, the
// INSTRUMENTS entries, the LOAD/FUEL unit and view switches, the FAIL
// page's condition cells, the VIEW page's items).
bool UnmarkedButton(std::string_view page, int slot, std::string_view text);
// Whether such an unmarked button is lit: it has no mark for it, so the
// page says from its own state (the VIEW page's look and plot items).
bool UnmarkedLit(std::string_view page, std::string_view text);
// Whether the page's buttons stacked in a column (each right below the one
// above) are drawn as tall as the shortest of the stack: CONFLICT's value
// buttons and the OBJECTS page's file names, whose slots follow one another.
bool EvenButtonStacks(std::string_view page);

// The page index shown on the main page (CurrentPage "" or "MAIN"), and
// the slot of the "MAIN" button every other page shows (an item click of
// "MAIN" on every page).
inline constexpr int kMainButtonSlot = 0;
bool IsMainPage(std::string_view page);
