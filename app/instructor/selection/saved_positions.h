// The names of the positions saved in positions.txt, for the lists that
// offer them.
#pragma once

#include <string>
#include <vector>

// The text before the first "#" of every line of positions.txt that has
// one, in file order, at most `limit` of them; none for a missing file.
// False (no names) when the file is there but cannot be read, which the
// status line then says (ReadPositionsText).
bool SavedPositionNames(size_t limit, std::vector<std::string>& names);

// "LOAD POSITION": asks for confirmation of the choice, empties the map
// menu's result list and opens the option list of the saved positions;
// "NOT FOUND" in the status line (and no list) when there are none, and
// "POSITIONS NOT READ, <why>: positions.txt" when the file is a folder, too
// large or cannot be opened.
void OpenLoadPositionList();
