// The instructor actions a click on a page cell is handed to, each
// installed here by its owner:
//  - IMenuOp: the older page handler (menu_ops/menu_op.h);
//  - the instructor menu actions: the item selection (item_selection.h)
//    first, then the CONTROL page's navigation and the scratchpad's keys,
//    then the file-view buttons of InstructorProcInput;
//  - InstructorProcInput: the MAP-page and file-view buttons
//    (selection/map_buttons.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct InstructorActionProcs {
  // The page action handler: page name and the clicked slot; it tests the
  // slot's text for item names.
  void (*IMenuOp)(std::string_view page, int16_t slot) = nullptr;
  // The instructor menu actions: the item name (the cell's text up to its
  // first "@", or the whole text of an unmarked cell) and the slot.
  void (*IMenuSel)(std::string_view item, int16_t slot) = nullptr;
  // The MAP page buttons: the clicked slot.
  void (*InstructorProcInput)(int32_t slot) = nullptr;
};
// The installed owners; an unset entry runs the default. Not reset by
// ResetProcessState (tests install recorders and put back {}).
InstructorActionProcs& InstructorActions();

void IMenuOp(std::string_view page, int16_t slot);
// The instructor menu actions for a clicked cell.
void PageMenuSel(std::string_view item, int16_t slot);
void InstructorProcInput(int32_t slot);

// The defaults (also callable by an owner for the items it leaves to them).
void DefaultIMenuOp(std::string_view page, int16_t slot);
void DefaultIMenuSel(std::string_view item, int16_t slot);
