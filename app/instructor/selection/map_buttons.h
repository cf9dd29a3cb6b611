// The MAP page's buttons and the file-view buttons: every action whose
// keyword the pressed slot's label contains runs, in table order, so a
// label with two keywords runs both.
#pragma once

#include <cstdint>
#include <string_view>

// InstructorProcInput's work: the file-view buttons on every page, the
// aircraft-file button on the FLIGHT MODEL page, and on the MAP page (after
// MapButtonSlot takes the slot) the map's display and control buttons. A
// slot outside the grid has an empty label.
void MapPageInput(int32_t slot);

// The file-view buttons of a label on the page shown: "VIEW APPLOG",
// "VIEW LOGBOOK", "VIEW FLIGHTS" open their file in the text editor, and
// on the FLIGHT MODEL page "EDIT AIRCRAFT.CFG" the aircraft's file, only
// inside the simulator's folder as mapped (SimulatorFilePath); a path that
// leads out is not read and the status line says so.
void FileViewButtons(std::string_view label);
