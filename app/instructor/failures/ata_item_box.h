// The pending ATA item of slot 1 shown over the instructor page: a panel
// with its title, its message and one button per choice. Esc or a press on
// a choice dismisses it; every choice acknowledges the message alone (the
// failure stays armed until its item is taken back on the FAIL page).
#pragma once

#include <string>
#include <vector>

// Draws the panel while slot 1 is pending, in the page frame's units, the
// pointer's choice outlined; nothing otherwise.
void DrawAtaItemBox();

// A left press at the page point (x, y): true when the shown panel took it
// (a press on a choice dismisses the item). False while nothing is shown or
// the press is beside the panel.
bool AtaItemBoxPress(float x, float y);

// The choices of slot 1's item, in order (its "/"-separated Choices).
std::vector<std::string> AtaItemChoices();
