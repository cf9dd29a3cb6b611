// The option list's frame: splitting the options, paging, tracking the row
// under the pointer and drawing the list with its crosshair. MessageProc
// runs it on every frame while MessageActive is set.
//
// Layout (page units, dialogs at depth -350): a list of up to 12 options
// shows them in rows 1 to 12 on one page; a longer one shows 11 options per
// page and "MORE..." in row 12 of every page. Row k is centred at
// (0, 100 - 26 (k - 1)), 180 wide and 26 high, so the rows touch; the
// title tile is centred at (0, 130).
#pragma once

#include <string_view>

void MessageListFrame();

// What the rows and the title show; exposed for the list-selection
// handler and for tests.
// Number of options in MessageList() after the last split.
int MessageOptionCount();
// True when row (1 to 12) of the current page is drawn.
bool MessageRowDrawn(int row);
// The text drawn for an option: the option, or the longer label of a
// flight-logger channel code ("IAS&" as "IAS - INDICATED AIRSPEED&").
std::string_view MessageRowLabel(std::string_view option);
