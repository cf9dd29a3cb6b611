// Buttons placed on pages for actions that have no cell of their own in
// the page's layout: the simulator holds, the simulation rate and the exit
// on the main page; the file views on the LOGGER page; the position presets; the pushback on
// the SLEW page; the approach report; the aircraft file; the fuel entries
// and the tank selector on the LOAD/FUEL page. Each is found by its page
// and slot, so its label is free to break into lines ("/") and to show its
// state ("$" while on) without changing what it does.
#pragma once

#include <string_view>

// Writes the placed buttons of the page shown (after its own section).
void PlacedItemsSection();
// A press on a cell of `page`: runs the placed item at `slot`; true when
// one was there.
bool PlacedItemClick(std::string_view page, int slot);
