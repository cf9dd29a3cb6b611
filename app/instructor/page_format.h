// Small helpers of the instructor pages, menus and lists: fixed-width
// number text, the height of a menu row, the active marker of a toggle
// button, flipping a flag.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The absolute value in the pattern ("0" a digit always shown, "#" a digit
// shown only when there is one, "." the point, anything else copied; every
// digit left of the point is shown; halves away from zero), right-aligned
// to the pattern's length: a longer text loses its leftmost characters
// (1234.5 with "000.00" gives "234.50"). A negative value turns the last
// leading blank into "-"; without a leading blank no sign is shown.
std::string Myformat(double value, std::string_view pattern);
// As Myformat; a value below the minimum shows dashes instead, right
// aligned to the pattern's length (at most ten).
std::string MyformatMin(double value, std::string_view pattern, int16_t minimum);

// y of a menu row in page units: 180 - 16 row - offset; compact:
// 140 - 14 row - offset.
double ItemYPos(double row, int16_t offset, bool compact);

// "$" for a set flag (a page button shown active), else "".
std::string IsActive(double flag);

// The flag's bitwise complement (-1 and 0 swap).
void iFlip(int16_t& flag);
void iFlip(bool& flag);

// Ctrl+Alt+E: nothing that anyone sees or reads.
void SpecialProc();
