// The LOGGER instructor page: its labels and channel defaults, the graphs
// (drawn fresh every frame with the cursor under the pointer), what a click
// on its cells does, and the hooks the main cycle and the keys take from it.
#pragma once

#include <cstdint>
#include <string_view>

// One frame of the page (the page frame's section for "LOGGER").
void LoggerSection();

// A click on a cell of the page: the item (the cell's text) and its slot.
//  - a channel name (slots 3 to 8): the list of channels for that slot;
//  - the shown stretch (slot 45): the list of stretches;
//  - "START"/"PAUSE": recording on or off;
//  - "RESET DATA": the log emptied (the next sample begins a new one);
//  - "SAVE LOG"/"SAVE CSV LOG": the log saved as log_HHMMSS.flg/.csv in the
//    program folder; "LOAD LOG": the list of the saved logs.
void LoggerPageClick(std::string_view item, int16_t slot);

// LoggerMinMax for the main cycle and the log loader; the cursor time for
// the Home/End keys, only while a cursor sample of the present log exists.
void InstallLoggerCallbacks();

// The LOADLOG list's options: the saved logs (*.flg) of the program folder.
std::string LoadLogOptions();
