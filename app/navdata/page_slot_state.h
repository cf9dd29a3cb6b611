// The instructor page grid that the radio pages write into. Kept here until
// the instructor page grid lands, which owns it.
// Only the UI thread touches it; definition in page_slot_state.cpp.
#pragma once

#include <array>
#include <string>

// 221 label texts, slot = column x 22 + row (rows 0 to 21, columns 0 to 9,
// slot 220 is column 10 row 0); an empty text is an empty cell. The texts
// persist from frame to frame: a page writes the slots it owns.
inline constexpr int kPageSlots = 221;
inline constexpr int kPageRows = 22;
extern std::array<std::string, kPageSlots> PageSlot;

constexpr int SlotAt(int column, int row) {
  return column * kPageRows + row;
}
