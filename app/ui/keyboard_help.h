// The keyboard-help pop-up: the rows of keyboard.txt (working folder) in
// up to three columns of 22 over the instructor pages, key names after a
// "$" in yellow. Re-read at every toggle; read-only (a press closes it).
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Element 0 empty; elements 1 to n the fields of keyboard.txt in file order.
extern std::vector<std::string> HelpList;

// The fields of a help file: a field ends at a comma or a line end; blanks
// before it are skipped (and trailing blanks dropped); double quotes keep
// commas inside and are removed; an empty line gives an empty field.
std::vector<std::string> ReadHelpFields(std::string_view text);

// Re-reads keyboard.txt into HelpList (a missing file leaves element 0
// only) and flips HelpOpen.
void ToggleKeyboardHelp();

// Draws the pop-up at the options menu's place (display list 37).
void HelpProc();
