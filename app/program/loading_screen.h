// The loading screen frmLoad, the program's first window. Its load handler
// reads the command line, decides the edition, gives the shared state its
// first values, restarts the run log and prepares the data files; its
// activation handler loads the link library, opens the link once, prepares
// the databases, loads the navaid database and shows the main window, whose
// load handler (startup_sequence.h) continues the start-up.
#pragma once

#include <string>
#include <string_view>

namespace plat {
class Window;
}

// The load handler: argumentText is the command line's argument text.
// Ends the program (message box, nothing saved) when .\data\ lacks the
// navaid database or the airport diagrams.
void frmLoad_Load(std::string_view argumentText);
// The activation handler. Ends the program with a message naming the link
// library when that cannot be loaded.
void frmLoad_Activate();

// The loading screen's text line: "Brelune Veltrane - Build 154" in the map
// edition, "zuVizadoreva - Build 154" in the instructor edition.
std::string BuildLineText();
// The text line as frmLoad_Load set it ("" before).
const std::string& LoadingScreenBuildLine();

// The loading screen's window (nullptr where none could be made).
plat::Window* LoadingScreen();
// Hides it for good (the main window's second start-up stage).
void HideLoadingScreen();
// Closes it (the end of the program, tests).
void DestroyLoadingScreen();
