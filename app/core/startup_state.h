// Process-wide variables of the program core. Start-up and the main window:
// command line, edition, loading screen, start-up sequence, surface, wheel
// hook and shutdown.
// Only the UI thread touches them; each is defined with its start value in
// startup_state.cpp (see app/core/state_registry.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

// ---- Start-up: command line, edition and loading screen.
extern std::string CommandLine;      // the argument text, exactly as passed
extern std::string CommandLinePage;  // "HARDWARE", "SCRIPT", "OBJECTS", "FLIGHT MODEL" or ""
extern int32_t PresetDC;   // number after "hdc="; a device context has no meaning here (logged)
extern int32_t HostWnd;    // X11 window id after "hwnd=" to embed the main window in, 0 for none
extern bool HostEmbedded;  // loading screen not shown; nothing sets it (a host still sees it)
extern bool InstructorProgram;   // the instructor edition (as InstructorStation)
extern int16_t RepositionSpeed;  // knots, written with a repositioning
extern int16_t PresetSpeed;      // knots, of the set-speed-now entry
extern bool WorldShapesFound;    // .\data\ holds a "*.wshp" file
extern int16_t LoggerActive;     // the flight logger records (1 from the start)

// ---- Main window: start-up sequence, surface, wheel hook and shutdown.
extern bool SetupDone;          // raised as the very last start-up step
extern bool ProgramEnding;      // set by the shutdown; painter and main cycle stop
extern uint8_t WorldReady;      // 0 until the first paint has built the world layer
extern bool HostParented;       // the main window was placed into the host window
extern bool WindowPlaced;       // the main window was placed from the settings and shown
extern bool InstructorAtStart;  // the painter shows the instructor pages once
extern int16_t TcasChanges;     // -1 so that the first traffic header counts as a change
extern double ExpPitch, ExpYaw, MapRotation, MapCentreX, MapCentreY;
extern std::string CurrentPage;      // name of the page shown ("MAIN", "FSC CONNECT", ...)
extern std::string PrivateFontFile;  // "pfd.dat" once the display font was installed privately
extern uintptr_t PaletteHandle;      // never a palette on a true-colour surface: stays 0
// The main window's information-line text box: created hidden and never
// shown; the map writes the info-box lines into it.
struct InfoTextBox {
  std::string text;
  std::string fontName;   // the settings key "font" when given
  int left = 5, top = 0;  // client pixels
  int height = 45;        // three lines
  bool operator==(const InfoTextBox&) const = default;
};
extern InfoTextBox InfoText;
// Mouse-wheel hook.
extern bool WheelHooked;     // set once, never cleared
extern uintptr_t HookedWnd;  // the window whose wheel messages are taken
// Shutdown (the fault slots it writes out are in fault_slots_state.h).
extern int32_t CduMode6;                    // sixth value of the CDU modes, kept by the main cycle
extern std::string NetDir;  // the product family's network folder (names appended directly)

// Every variable of this file back to its start value.
void ResetStartupState();
