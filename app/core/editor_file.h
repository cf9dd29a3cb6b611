// Opening a text file in the full-screen text editor, and the sink for the
// program's status notices.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Opens the file (a Windows-style name of the program, kept as given in
// EditFileName) in the editor, with the cursor where it was left the last
// time this file (names compared lower-cased) was open during the run; a
// non-zero column or line places it there instead. A pending search
// (EditFindText) puts the cursor after its first case-insensitive hit and
// is then emptied. A missing file opens as one empty line. Does nothing
// while the editor is open, so the text being edited is never replaced.
// An existing file that cannot be read is not opened at all (saving the
// empty buffer would wipe it): a run-log line says so.
void LoadTextFile(std::string_view fileName, int16_t column = 0, int16_t line = 0);

// The single sink for status notices: a connection of the simulator or of a
// sibling cockpit program found or lost ("Flight Simulator", "found", 2), a
// repositioning done ("position set"). It has no effect; it marks where the
// program produces such notices.
void Announce(std::string_view text, std::string_view state = {}, double value = 0);
