// The instructor page grid and the page frame's own variables: the 221
// slot texts every page writes its labels into, the hovered slot, the start
// page and the page-change fade. Only the UI thread touches them;
// definitions in page_grid_state.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// 221 label texts, slot = column x 22 + row (rows 0 to 21, columns 0 to 9,
// slot 220 is column 10 row 0); an empty text is an empty cell. A label
// carries its markers ("@" button, "$" on, "^" lit, "~" navigation, "*"
// value or chosen, "&" caption, "/" line break, "%xx" state code).
inline constexpr int kPageSlots = 221;
inline constexpr int kPageRows = 22;
extern std::array<std::string, kPageSlots> PageSlot;

constexpr int SlotAt(int column, int row) {
  return column * kPageRows + row;
}

// The slot of the page item under the pointer; 0 when none.
extern int16_t HoverSlot;
// Raised on every call of the page frame (read by the main cycle and keys).
extern bool InstructorPageActive;
// The start page (LastScreen) has been applied.
extern bool StartPageDone;
// The page seen by the previous fade step, and the time of day (seconds,
// single precision) of the last page change.
extern std::string FadePage;
extern float FadeStart;
