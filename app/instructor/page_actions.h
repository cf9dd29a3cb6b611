// The actions a click on a page's button runs, as the page table
// (page_registry.h) assigns them. They call the instructor's three
// handlers:
//  - IMenuOp: the older page handler (menu_ops/menu_op.h), by page and slot;
//  - IMenuSel: the item selection (item_selection.h), by item name;
//  - InstructorProcInput: the MAP-page and file-view buttons
//    (selection/map_buttons.h), by slot.
#pragma once

#include <cstdint>
#include <string_view>

void IMenuOp(std::string_view page, int16_t slot);
void InstructorProcInput(int32_t slot);
// The instructor item selection for a clicked cell: the file-view buttons
// (which act on every page), then IMenuSel.
void PageMenuSel(std::string_view item, int16_t slot);

// The clicks of the page table (same arguments: page, slot, item).
void MenuOpClick(std::string_view page, int16_t slot, std::string_view item);
void MapPageClick(std::string_view page, int16_t slot, std::string_view item);
void ItemClick(std::string_view page, int16_t slot, std::string_view item);
// A definition line's switch, or its navigation item (GOTO and PAGE show
// the sub-page named in field 3, COMMAND presses the button named there);
// else ItemClick, then the CONTROL page's own buttons (OVERVIEW, NEXT PAGE,
// PREV PAGE, EDIT FILE, SHUT/DOWN, RESET/ZQSYS, and ControlOverviewButton's).
void ControlClick(std::string_view page, int16_t slot, std::string_view item);
// The on-screen key typed into the open value entry as the keyboard's key
// would be; no item selection, no other key handler.
void ScratchpadClick(std::string_view page, int16_t slot, std::string_view item);
// ItemClick, then the logger page's own items.
void LoggerClick(std::string_view page, int16_t slot, std::string_view item);
// The main page's index: shows the page of the clicked cell.
void MainPageClick(std::string_view page, int16_t slot, std::string_view item);
