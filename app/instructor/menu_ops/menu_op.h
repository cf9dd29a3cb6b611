// The older page action handler: the page on show and the clicked cell of
// the page grid. Pages served, in this order: ENVIRONMENT, VIEW, CONFLICT,
// FAIL, POSITION, DISPLAYS (exact case). Within a page every item test that
// holds acts, in table order, so one label may carry out several items;
// every VIEW item and the FAIL page's OVERVIEW in ATA layout end the call.
// Item tests: "contains" (the label holds the text anywhere), "is" (equals
// it) and "slot" (the cell number alone).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/instructor/page_helpers.h"

// Carries out the clicked item; may set page to "VIEW" or "FAIL".
void MenuOp(std::string& page, int16_t slot);

// The items of each page (label = the cell's text with its markers).
void ViewItems(std::string& page, const std::string& label);
// False when the call ends here.
bool FailItems(std::string& page, int16_t slot, const std::string& label);
void PositionItems(int16_t slot);
void DisplaysItems(const std::string& label);
void EnvironmentItems(int16_t slot, const std::string& label);
void ConflictItems(int16_t slot, const std::string& label);
// The conflict target's vertical speed under a kind, ft/min: descending
// for "A" (above), climbing for "B" (below), 0 for "S" (level); the rate is
// the one typed, else that of vs, else 700. With no kind chosen, vs as it
// stands.
double ConflictVsOfKind(const std::string& kind, double vs);

// Opens the value entry with its command, prompt and most characters.
void OpenEntry(std::string_view command, std::string_view prompt, int16_t maxLen);

// The grid's reading of a label ("/" a line break where a blank stands).
inline bool Has(std::string_view label, std::string_view text) {
  return ItemHas(label, text);
}
