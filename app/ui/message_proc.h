// MessageProc: the option list, the value entry and the status banner, drawn
// and tracked on every frame, and a submitted value executed. The frame
// painter calls it once per frame after the map options menu; the mouse-down
// handler calls it once more before it hands a click on the list to the
// list-selection handler (list_choice.h).
//
// Frame dispatch: while an option list is shown (MessageActive) only the
// list frame runs; otherwise the entry frame, the status banner and the
// submission step run, in that order. Once no list is shown, the pointer
// goes back from the list's crosshair to the arrow.
#pragma once

void MessageProc();
