// Loading and closing a 3-D scenery object file of .\objects\ (the OBJECTS
// page hands it the chosen entry).
//
// "CLOSE OBJECT" empties the page's file list, forgets the loaded name and
// has the folder listed anew; tables and lists stay until the next load.
// Any other name loads only when it contains "." and no file is loaded.
// A load empties page slots 1 to 40, runs one main cycle (its frame is the
// last before the load), reads the file (an unreadable one as empty),
// parses it with the status label shown and repaint suppressed, frames the
// first view (ObjScale 300 / ObjExtent, an extent of 0 taken as 1, offsets
// centring the box; rotations and selection kept) and compiles lists 8011
// and 8010. The label is hidden and repaint allowed again on every path.
//
// The parse and the compiling of the model run in slices of about 15 ms
// at most (or ObjectSliceLines lines or items): the first inside this call,
// so a small file is loaded when it returns, the rest from a UI timer, the
// event loop and the main cycle running in between. Until the last slice
// SuppressPaint stays set, the OBJECTS page shows nothing and its keys do
// nothing. A request (a file or CLOSE OBJECT) while a load runs is refused
// with a log line. A slice that fails ends the load as for an unreadable
// file: the file loads as empty.
#pragma once

#include <string>

void LoadObjectFile(const std::string& name);
