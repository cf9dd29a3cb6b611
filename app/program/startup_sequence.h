// The main window's load handler Form_Load: in one fixed order it prepares
// the shared state, sets the caption, opens the link, puts the display
// defaults in place, reads <base>.Set and <base>.ini, places the window into
// a host window when asked, sets up the OpenGL surface, checks the display
// font, places the window (the main cycle starts ticking), creates the fonts
// and symbol lists and last raises SetupDone, which the painter and the main
// cycle wait for. Every stage is announced in the run log.
#pragma once

#include <string>

// The pages that external cockpit-connector mode keeps away from the user.
inline constexpr const char* kConnectorInhibitedMenus =
    "LOAD/FUEL CONTROL ENVIRONMENT POSITION SIM RATE VIEW VPATH APPROACH LOGGER INSTRUMENTS "
    "FREEZE SLEW MALFUNCTIONS FLT FREEZE";

// The caption: "Brelune Veltrane - Build 154" in the map edition,
// "zuVizadoreva - Brelune" in the instructor edition.
std::string MainWindowCaption();

// Runs the load handler. A failure before the surface is set up that no
// step mends (the settings reader already clamps bad values and treats an
// unreadable file as missing) ends the program through FatalError, naming
// the step, rather than leaving a window that never draws; from the font
// check on, a failing step is skipped and SetupDone is still raised.
void Form_Load();

// Shows the main window as the loading screen does: creates it hidden, runs
// Form_Load to its end, then shows it.
void ShowMainWindow();
