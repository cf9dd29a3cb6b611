// The layout walk the FAIL and CONTROL pages share: their definition lines
// (label, action or offset, ...) placed on the grid item by item, nine
// items a row, item row y at grid row 4y + 1, sub-pages started by PAGE
// lines. The differences of the two pages are parameters.
//
// A line is a layout line when its label, blanks removed at both ends, is
// exactly one of the keywords (our definition files are read by exact
// keyword: a label such as "R", "AGE" or an empty one is not a layout
// line): RETURN starts a new item row, SPACE leaves one position empty,
// PAGE starts the next sub-page, the others (BLANK, EMPTY, ...) do nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct WalkRules {
  std::string_view keywords;  // layout keywords, "#"-separated
  int16_t subPage = 0;        // the sub-page shown; 0 = the lines before the first PAGE
  int16_t firstRow = 1;       // item row of the first item
  bool endAfterSubPage = false;  // stop at the PAGE line after the sub-page shown
  // Scrolling (FAIL): items wrap no more; on the sub-page shown only the
  // item rows scroll * 4 .. scroll * 4 + 3 are placed.
  bool scrolling = false;
  int16_t scroll = 0;
  int16_t rowShift = 0;  // subtracted from the item row handed to place
};

struct PlacedItem {
  std::string_view line;
  std::string label;   // field 1
  std::string action;  // field 2
  int column = 0;      // 0..8
  int row = 0;         // item row (after scrolling)
};

struct WalkResult {
  bool itemShown = false;  // an item of the sub-page was handed to place
  bool hiddenAbove = false, hiddenBelow = false;
  std::string pageTitle;   // field 2 of the sub-page's PAGE line
};

// Walks lines[1..]; place builds an item of the sub-page shown and returns
// the further positions it takes (1 for a double-width item, else 0).
WalkResult WalkDefinitionLines(const std::vector<std::string>& lines, const WalkRules& rules,
                               const std::function<int(const PlacedItem&)>& place);

// The label's first line over what the line acts on (field 2: the offset,
// or the variable's name, upper-cased), as the pages show their items while
// the user's SHOW OFFSETS is on, to check the definitions against the
// simulator. The label as it is when field 2 is blank.
std::string LabelWithOffset(std::string_view label, std::string_view field2);

// The grid slot of an item position: 22 x column + 4 x row + 1.
inline int ItemSlot(int column, int row) {
  return 22 * column + 4 * row + 1;
}
