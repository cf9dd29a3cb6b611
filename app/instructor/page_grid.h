// The page grid's renderer and hit-test: each non-empty slot of PageSlot
// drawn as a cell at (column, row) = (slot / 22, slot % 22) of the page
// area, the hovered cell, and a click on a cell handed to the instructor
// actions (page_actions.h).
//
// Page units (the page frame's origin at the page centre): column c spans
// x from -350 + 70c, 66 wide (70k - 4 for an item k cells wide: "@@",
// "@@@", as far as the cells right of it are empty); row r starts at
// y = 186 - 16r and runs downwards. A button is as tall as the empty rows
// below it in its column allow, at most three rows. Every text is shrunk
// until it fits its tile, or for a caption or label the room of its cell
// and the empty cells right of and below it. Cells:
//  - button ("@", or an unmarked item of the pages that have them): a tile
//    with the label centred, "/" breaking lines; lit ("$", "^" after the
//    "@"; an unmarked item while its page says it is on) drawn in a
//    green tile, "~" navigation in sky blue, "*" (a value or the chosen
//    item) in yellow; the FAIL state code ("%xx") small in the corner;
//  - caption ("&"): sky-blue text from the cell's top left, "&" breaking
//    lines, a line too wide for its room condensed before it is shrunk;
//  - label (anything else): light-grey text from the cell's top left.
// The marker characters are never shown.
#pragma once

#include <cstdint>
#include <string_view>

struct CellBox {
  float x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // page units, x1 < x2, y1 < y2
};

// The box of a slot's cell as the grid draws it (also for an empty slot:
// one row, one column).
CellBox CellBoxOf(int slot);
// The slot of the button under the page point, or -1 when none.
int ButtonAt(float x, float y);
// The slot of any non-empty cell under the page point, or 0 when none.
int16_t CellAt(float x, float y);
// Whether the grid draws the slot's cell as a lit (switched on) button.
bool CellLit(int slot);

// Draws every non-empty slot and sets HoverSlot from the pointer
// (MouseX/MouseY through the page frame's placement).
void DrawPageGrid();

// The pointer (client pixels) in page units of the instructor page frame.
void PointerToPageFrame(float clientX, float clientY, float& x, float& y);

// A mouse press at client pixel (x, y) with button 1 left, 2 right, 4
// middle: while the instructor pages are shown and no option list, value
// entry, menu or editor takes the press, a left press on a button cell
// runs the page's click of the page table (page_registry.h; the "MAIN"
// button is an item click on every page) and runs InstructorProc. True
// when a button was pressed.
bool InstructorPageClick(float x, float y, int16_t button);
